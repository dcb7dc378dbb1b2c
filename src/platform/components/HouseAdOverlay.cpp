/*
 * Shows a full-screen house ad as a tree of nodes built in code, with a showcase of pictures, a
 * countdown bar and a close button. The screen object builds the tree, collects references to the
 * nodes that change, and hands them with the length and the close callback to the player component
 * on the root. From then on the player's update turns the pages and redraws the countdown from one
 * elapsed time. The reward is reported from outside through the screen object, and the countdown
 * reaching zero does not grant it.
 */
#include "platform/components/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/components/Canvas.h"
#include "platform/components/Collider2D.h"
#include "platform/components/Installation.h"
#include "platform/components/UiButton.h"
#include "platform/components/UiImage.h"
#include "platform/components/UiText.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/services/HouseAds.h"

namespace platform {
namespace {

// Over every canvas of the game, the fade included.
constexpr int kCoverCanvasOrder = 1000;
constexpr float kScreenW = 720, kScreenH = 1280;
// The cover's collider reaches far beyond any camera's view.
constexpr float kWholeWorld = 100000;
constexpr float kPageSeconds = 1.25f;   // a page of the showcase: slow enough to look at
// Must stay below kPageSeconds, or a page would turn before its pictures reach full size.
constexpr float kEaseInSeconds = 0.35f;  // each page's pictures settle in this long
constexpr float kBarWidth = 520, kBarHeight = 14;

const Color kScrim{0.118f, 0.157f, 0.176f, 1};  // the table's darkest, over all of it
const Color kPanel{0.216f, 0.278f, 0.310f, 1};
const Color kTextOnDark{0.925f, 0.937f, 0.945f, 1};
const Color kAccent{0.149f, 0.651f, 0.604f, 1};
const Color kGold{1.0f, 0.757f, 0.027f, 1};
const Color kTrack{0.149f, 0.196f, 0.220f, 1};

/// One page of the showcase: what it says and the three pictures it shows.
struct Page {
    // showPage reads one entry for each picture node that build makes, so this array and the loop
    // there must keep the same count.
    const char* caption;
    const char* pictures[3];
    float size;  // of each picture, reference pixels
};
constexpr Page kPages[] = {
    {"Pawns in three shapes", {"pawn/red-classic", "pawn/blue-disc", "pawn/green-gem"}, 150},
    {"Golden dice", {"dice/white-5", "dice/golden-6", "dice/gray-5"}, 140},
    {"Boards for every table", {"board/classic", "board/wood", "board/night"}, 170},
    {"Unlock them for good", {"pawn/yellow-gem", "dice/golden-5", "board/night"}, 150},
};
// Taken from the table, so a page added there joins the cycle by itself; four pages of 1.25 s
// repeat every 5 s.
constexpr int kPageCount = static_cast<int>(std::size(kPages));

float easeOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

Node* childAt(Engine& engine, const std::string& name, Node* parent, Vec2 at) {
    Node* n = engine.createNode(name, parent);
    n->setLocalPosition({at.x, at.y, 0});
    return n;
}

UiImage* rect(Node* n, Vec2 size, Color colour, float radius, int order) {
    auto* image = n->add<UiImage>();
    image->size = size;
    image->color = colour;
    image->radius = radius;
    image->order = order;
    return image;
}

UiText* label(Node* n, const std::string& words, float px, Vec2 box, Color colour, bool bold, int order) {
    auto* text = n->add<UiText>();
    text->text = words;
    text->fontSize = px;
    text->size = box;
    text->color = colour;
    text->bold = bold;
    text->order = order;
    return text;
}

/// The AdScreen the house ads show on: one cover at a time.
class HouseAdScreenImpl : public AdScreen {
public:
    void open(const AdShowing& showing, std::function<void()> close) override {
        // The cover before, if one is still up, goes first: root_ can refer to only one, and the
        // older would be left with nothing to shut it.
        shut();
        Engine& engine = Engine::current();
        HouseAdPlayer::Parts parts;
        Node* root = build(engine, parts);
        engine.keep(root);
        // Fills in the caption, pictures and countdown that build leaves blank.
        root->get<HouseAdPlayer>()->play(std::move(parts), showing.seconds, std::move(close));
        root_ = root->ref();
    }
    void rewarded() override {
        // Without a cover up, the reward has nothing to show on and is ignored here.
        if (Node* root = root_.get()) root->get<HouseAdPlayer>()->rewardEarned();
    }
    void shut() override {
        if (Node* root = root_.get()) root->engine().destroy(root);
        root_ = NodeRef();
    }

private:
    static Node* build(Engine& engine, HouseAdPlayer::Parts& parts);
    NodeRef root_;
};

Node* HouseAdScreenImpl::build(Engine& engine, HouseAdPlayer::Parts& parts) {
    Node* root = engine.createNode(HouseAdPlayer::kNodeName);
    root->add<Canvas>()->order = kCoverCanvasOrder;
    // The last argument stacks the cover's parts: scrim 0, panel 1, texts and track 2, pictures
    // and bar 3, close button 4 and its mark 5.
    rect(root, {kScreenW, kScreenH}, kScrim, 0, 0);
    root->add<UiButton>()->size = {kScreenW, kScreenH};  // presses nothing, covers every button
    root->add<Collider2D>()->size = {kWholeWorld, kWholeWorld};
    root->add<HouseAdPlayer>();

    label(childAt(engine, "Badge", root, {-250, 585}), "House ad", 26, {180, 40}, kGold, true, 2);
    label(childAt(engine, "Title", root, {0, 470}), "Dice Table styles", 48, {640, 70}, kTextOnDark, true, 2);
    Node* stage = childAt(engine, "Stage", root, {0, 90});
    rect(stage, {600, 520}, kPanel, 0.06f, 1);
    parts.caption = childAt(engine, "Caption", stage, {0, 190})->ref();
    label(parts.caption.get(), "", 38, {560, 60}, kTextOnDark, true, 3);
    for (int i = 0; i < 3; ++i) {
        // Centres at x = -180, 0 and 180, so the row is centred on the stage.
        Node* picture = childAt(engine, "Picture" + std::to_string(i), stage, {-180.0f + 180.0f * i, -40});
        picture->add<UiImage>()->order = 3;
        parts.pictures.push_back(picture->ref());
    }
    parts.countdown = childAt(engine, "Countdown", root, {0, -300})->ref();
    label(parts.countdown.get(), "", 34, {640, 56}, kTextOnDark, true, 2);
    Node* track = childAt(engine, "Track", root, {0, -370});
    rect(track, {kBarWidth, kBarHeight}, kTrack, 0.5f, 2);
    parts.bar = childAt(engine, "Bar", track, {0, 0})->ref();
    rect(parts.bar.get(), {0, kBarHeight}, kAccent, 0.5f, 3);

    Node* close = childAt(engine, "Close", root, {290, 580});
    rect(close, {76, 76}, kPanel, 0.5f, 4);
    label(close, "\u2715", 38, {76, 76}, kTextOnDark, true, 5);
    auto* press = close->add<UiButton>();
    press->size = {76, 76};
    // The press finds its target by these names, so they must match the registered class and the
    // method name given in describe.
    press->onClick.push_back({root->ref(), "HouseAdPlayer", "Close", nullptr, {}});
    return root;
}

}  // namespace

std::unique_ptr<AdScreen> makeHouseAdScreen() { return std::make_unique<HouseAdScreenImpl>(); }

void HouseAdPlayer::describe(Describer<HouseAdPlayer>& d) { d.method("Close", &HouseAdPlayer::Close); }

// Leaves rewarded_ as it is: each showing gets a newly built player, so no reward carries over
// from the last one.
void HouseAdPlayer::play(Parts parts, double seconds, std::function<void()> close) {
    parts_ = std::move(parts);
    seconds_ = seconds;
    elapsed_ = 0;
    close_ = std::move(close);
    showPage(0);
    showCountdown();
}

void HouseAdPlayer::Close() {
    // Runs whether or not the reward has been earned; telling the two apart is left to the
    // callback's owner.
    if (close_) close_();
}

void HouseAdPlayer::rewardEarned() {
    rewarded_ = true;
    showCountdown();
}

double HouseAdPlayer::secondsLeft() const { return std::max(0.0, seconds_ - elapsed_); }

// The cover runs on the unscaled clock: a paused match does not hold the ad.
void HouseAdPlayer::update() {
    elapsed_ += Time::unscaledDeltaTime();
    // Page and settling both come from elapsed_, so they cannot drift apart. At 6.3 s, 6.3 / 1.25
    // gives 5, and 5 % 4 is page 1, which is 0.05 s old: settle is about 0.37 and the scale about
    // 0.87.
    const int page = static_cast<int>(elapsed_ / kPageSeconds) % kPageCount;
    if (page != page_) showPage(page);
    const float settle = easeOut(static_cast<float>(std::fmod(elapsed_, kPageSeconds)) / kEaseInSeconds);
    for (const NodeRef& picture : parts_.pictures)
        if (Node* n = picture.get()) n->setLocalScale({0.8f + 0.2f * settle, 0.8f + 0.2f * settle, 1});
    showCountdown();
}

void HouseAdPlayer::showPage(int page) {
    page_ = page;
    const Page& p = kPages[page];
    if (Node* n = parts_.caption.get()) n->get<UiText>()->text = p.caption;
    Assets& assets = Engine::current().assets();
    for (std::size_t i = 0; i < parts_.pictures.size(); ++i) {
        Node* n = parts_.pictures[i].get();
        if (!n) continue;
        auto* image = n->get<UiImage>();
        image->sprite = assets.sprite(p.pictures[i]);
        // Set with every page, since the pages differ in picture size.
        image->size = {p.size, p.size};
    }
}

void HouseAdPlayer::showCountdown() {
    const double left = secondsLeft();
    if (Node* n = parts_.countdown.get()) {
        auto* text = n->get<UiText>();
        // Rounded up, so 4.2 s left reads "5 s" and "0 s" appears only once the time has run out.
        // It then stays until the reward is reported.
        text->text = rewarded_ ? "Reward earned! Close to go on"
                               : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        text->color = rewarded_ ? kGold : kTextOnDark;
    }
    if (Node* n = parts_.bar.get()) {
        // A length of zero or less counts as done, which also avoids dividing by zero.
        const float done = rewarded_ || seconds_ <= 0 ? 1.0f : static_cast<float>(1 - left / seconds_);
        auto* image = n->get<UiImage>();
        image->size.x = kBarWidth * done;
        // Moving the centre left by half the missing width pins the bar's left end to the track's.
        // With 2 of 5 s left, done is 0.6: the width is 312 and the centre -104, so the left end
        // is at -260, half of 520.
        n->setLocalPosition({-kBarWidth * (1 - done) / 2, 0, 0});
        image->color = rewarded_ ? kGold : kAccent;
    }
}

DT_REGISTER_CLASS(HouseAdPlayer);

}  // namespace platform

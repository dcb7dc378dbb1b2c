/*
 * Runs one seat row, where each tap changes the seat's entries in the match record and the options
 * shown on the row. cycleSeat picks the next occupant from the recorded state and isMale, while
 * moveMark steps currentValue through the options. The two run separately but in step, so code
 * that resets one must reset the other, as becomeCpuAgain does. markOption also writes the "White"
 * and "Gray" tags that the play button reads.
 */
#include "app/setup/UserSelection.h"

#include <string>

#include "app/setup/NodeSprite.h"
#include "app/setup/SeatRecord.h"
#include "game/state/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace game {

using setup::seatStateOf;

namespace {

constexpr std::size_t kCpuOption = 0, kFemaleOption = 1, kMaleOption = 2;
constexpr platform::Color kChosenTint{1, 1, 1, 1};
constexpr platform::Color kOtherTint{0.5f, 0.5f, 0.5f, 1};

// Follows option, second child, first child, and gives nullptr if a step is missing.
platform::Node* markOf(const platform::Node* option) {
    platform::Node* holder = option ? option->child(1) : nullptr;
    return holder ? holder->child(0) : nullptr;
}

void showMark(const platform::Node* option, bool shown) {
    if (platform::Node* mark = markOf(option)) mark->setActive(shown);
}

// An index past the end or an option without a renderer gives nullptr, which callers store as the
// plate.
platform::SpriteRef optionPlate(const std::vector<platform::NodeRef>& options, std::size_t index) {
    return index < options.size() ? setup::spriteShownBy(options[index].get()) : nullptr;
}

}  // namespace

void UserSelection::describe(platform::Describer<UserSelection>& d) {
    d.staticField("RedPlayerState", &RedPlayerState);
    d.staticField("GreenPlayerState", &GreenPlayerState);
    d.staticField("BluePlayerState", &BluePlayerState);
    d.staticField("YellowPlayerState", &YellowPlayerState);
    d.field("IsGreen", &UserSelection::IsGreen);
    d.field("IsBlue", &UserSelection::IsBlue);
    d.field("IsRed", &UserSelection::IsRed);
    d.field("IsYellow", &UserSelection::IsYellow);
    d.field("newGames", &UserSelection::newGames);
    d.field("male", &UserSelection::male);
    d.field("female", &UserSelection::female);
    d.field("droid", &UserSelection::droid);
}

// The first flag set wins, and a row with no flag counts as yellow.
PawnType UserSelection::colour() const {
    if (IsGreen) return PawnType::Green;
    if (IsBlue) return PawnType::Blue;
    if (IsRed) return PawnType::Red;
    return PawnType::Yellow;
}

void UserSelection::start() {
    started_ = true;
    tapArea_ = node()->get<platform::Collider2D>();
    const std::size_t children = node()->childCount();
    // Skips the first and last child: with five children it clears marks on 1, 2 and 3. Writing i
    // + 1 < children, not i < children - 1, keeps the unsigned count from wrapping at zero.
    for (std::size_t i = 1; i + 1 < children; ++i) showMark(node()->child(i), false);
    setup::avatarOf(colour()) = droid;
    ++AppController::numberOfPlayers;
    becomeCpu();
}

void UserSelection::onEnable() {
    // Only an empty seat goes back to CPU, so hiding and showing a row keeps a person's choice.
    // The started_ test leaves the first set-up to start.
    if (started_ && seatStateOf(colour()) == PlayerState::None) becomeCpuAgain();
}

void UserSelection::onDisable() {
    // A row hidden by a smaller player count drops its person at once, so the play button never
    // counts a person in a seat that does not play.
    if (started_ && seatStateOf(colour()) == PlayerState::None) markCpuOption();
}

void UserSelection::becomeCpuAgain() {
    markCpuOption();
    setup::avatarOf(colour()) = droid;
    becomeCpu();
}

// Uses nothing that start prepares, so it can run before the row has started.
void UserSelection::sitComputer() { becomeCpuAgain(); }

void UserSelection::markCpuOption() {
    for (std::size_t i = 0; i < newGames.size(); ++i) markOption(i, i == kCpuOption);
    // Index 0 is the CPU option, so the next tap moves the mark to the man, matching cycleSeat.
    currentValue = 0;
}

void UserSelection::becomeCpu() {
    seatStateOf(colour()) = PlayerState::Cpu;
    setup::cpuPlateOf(colour()) = optionPlate(newGames, kCpuOption);
}

void UserSelection::update() {
    if (!Utility::isClicked_2D(tapArea_) || AppController::_isDialogue) return;
    cycleSeat();
    moveMark();
}

// From CPU, three taps give man, woman and CPU again. Both persons share PlayerState::User, so
// isMale alone tells them apart.
void UserSelection::cycleSeat() {
    const PawnType seat = colour();
    PlayerState& state = seatStateOf(seat);
    if (state == PlayerState::User && isMale) {
        setup::avatarOf(seat) = female;
        setup::humanPlateOf(seat) = optionPlate(newGames, kFemaleOption);
        isMale = false;
    } else if (state == PlayerState::Cpu) {
        state = PlayerState::User;
        setup::avatarOf(seat) = male;
        setup::humanPlateOf(seat) = optionPlate(newGames, kMaleOption);
        isMale = true;
    } else {
        state = PlayerState::Cpu;
        setup::avatarOf(seat) = droid;
        setup::cpuPlateOf(seat) = optionPlate(newGames, kCpuOption);
    }
}

// Walks the options downwards and wraps: 0 to 2, 2 to 1, 1 to 0, which is CPU, man, woman, CPU.
void UserSelection::moveMark() {
    const int old = currentValue;
    std::size_t left = kCpuOption;
    if (old <= 0) {
        currentValue = static_cast<int>(kMaleOption);
    } else {
        platform::Log::line("current value user selection = " + std::to_string(old));
        currentValue = old - 1;
        left = static_cast<std::size_t>(old);
    }
    // The old option is cleared before the new one is marked, so one option at most stays active.
    markOption(left, false);
    markOption(static_cast<std::size_t>(currentValue), true);
}

void UserSelection::markOption(std::size_t index, bool chosen) {
    // Rows with fewer options or empty references are tolerated; the mark then simply has nothing
    // to show.
    if (index >= newGames.size() || !newGames[index]) return;
    platform::Node* option = newGames[index].get();
    showMark(option, chosen);
    setup::tintSprite(option, chosen ? kChosenTint : kOtherTint);
    option->setTag(chosen ? "White" : "Gray");
    // The options lie on one spot of the row: the chosen one is the one to be seen.
    option->setActive(chosen);
}

}  // namespace game

using game::UserSelection;
DT_REGISTER_CLASS(UserSelection);

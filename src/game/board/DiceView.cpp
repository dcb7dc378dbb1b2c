/*
 * Turns the dice tallies of a match into the text and bars of the game-over dialog. When the view
 * is enabled, each seat in play takes the next free row, fillRow writes it from the live counts in
 * MatchStats, and the last line is built from the totals in the preference store. The numbers are
 * read once per opening, so an open view does not follow later rolls. DiceViewSwitch is the way in
 * and out: it polls for a tap and sets the view node active or inactive.
 */
#include "game/board/DiceView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "game/board/MatchResult.h"
#include "game/rules/DiceFairness.h"
#include "game/rules/Rules.h"
#include "game/state/DiceStats.h"
#include "game/state/MatchStats.h"
#include "game/state/Utility.h"
#include "platform/components/Collider2D.h"
#include "platform/components/UiImage.h"
#include "platform/components/UiText.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/prefs/PrefStore.h"

namespace game {
namespace {

// A face that never came up still shows a stub, so the chart reads as six bars.
constexpr float kEmptyBarHeight = 4;

// A missing child or one without a text component is passed over, so the rest of the row still
// gets filled.
void setText(platform::Node& row, const char* child, const std::string& text) {
    platform::Node* n = row.findChild(child);
    if (auto* label = n ? n->get<platform::UiText>() : nullptr) label->text = text;
}

// Takes a share from 0 to 1 and rounds to the nearest whole percent: 0.166 gives "17%".
std::string percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

std::string doublesLine(const DiceTally& tally) {
    return "Doubles: " + std::to_string(tally.doubles) + " of " + std::to_string(tally.rolls) + " (" +
           percent(tally.doublesRate()) + ")";
}

std::string fairnessOf(const DiceTally& tally) {
    return rules::fairnessLine(rules::testFairness(tally.faceCounts(), tally.rolls));
}

// Reads the store afresh on each call and adds the seats face by face, so index n means the same
// face in the sum.
DiceTally allStoredTotals() {
    const platform::PrefStore& prefs = platform::Engine::current().prefs();
    DiceTally all;
    for (PawnType colour : rules::kTurnOrder) {
        const DiceTally seat = storedDiceTotals(prefs, colour);
        all.rolls += seat.rolls;
        all.doubles += seat.doubles;
        for (std::size_t n = 0; n < all.faces.size(); ++n) all.faces[n] += seat.faces[n];
    }
    return all;
}

std::string totalsLine() {
    std::string line = fairnessOf(allStoredTotals());
    // The sentence follows a colon, so its capital goes. The cast to unsigned char is needed
    // because tolower is undefined for negative char values.
    line[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[0])));
    return "All matches, every seat:\n" + line;
}

}  // namespace

// The static entries register addresses inside the MatchStats tallies, not copies, so those
// tallies must stay where they are in memory.
void DiceView::describe(platform::Describer<DiceView>& d) {
    d.field("rows", &DiceView::rows);
    d.field("totals", &DiceView::totals);
    d.field("seatColours", &DiceView::seatColours);
    d.field("barBase", &DiceView::barBase);
    d.field("barMaxHeight", &DiceView::barMaxHeight, {0, 1000});
    // This match's counts, for the drive protocol and the tests.
    d.staticField("RedFaces", &MatchStats::diceOf(PawnType::Red).faces);
    d.staticField("RedRolls", &MatchStats::diceOf(PawnType::Red).rolls);
    d.staticField("RedDoubles", &MatchStats::diceOf(PawnType::Red).doubles);
    d.staticField("BlueFaces", &MatchStats::diceOf(PawnType::Blue).faces);
    d.staticField("BlueRolls", &MatchStats::diceOf(PawnType::Blue).rolls);
    d.staticField("BlueDoubles", &MatchStats::diceOf(PawnType::Blue).doubles);
    d.staticField("YellowFaces", &MatchStats::diceOf(PawnType::Yellow).faces);
    d.staticField("YellowRolls", &MatchStats::diceOf(PawnType::Yellow).rolls);
    d.staticField("YellowDoubles", &MatchStats::diceOf(PawnType::Yellow).doubles);
    d.staticField("GreenFaces", &MatchStats::diceOf(PawnType::Green).faces);
    d.staticField("GreenRolls", &MatchStats::diceOf(PawnType::Green).rolls);
    d.staticField("GreenDoubles", &MatchStats::diceOf(PawnType::Green).doubles);
}

void DiceView::onEnable() {
    std::size_t row = 0;
    // Two counters run here: seat walks the turn order, row moves on only for a seat in play. With
    // only seats 0 and 2 taken, they fill rows 0 and 1, and the rows from 2 on are hidden below.
    for (std::size_t seat = 0; seat < rules::kTurnOrder.size() && row < rows.size(); ++seat) {
        const PawnType colour = rules::kTurnOrder[seat];
        if (seatOf(colour) == PlayerState::None) continue;
        if (platform::Node* n = rows[row++].get()) fillRow(*n, colour, seat);
    }
    for (; row < rows.size(); ++row)
        if (platform::Node* n = rows[row].get()) n->setActive(false);
    if (platform::Node* n = totals.get())
        if (auto* label = n->get<platform::UiText>()) label->text = totalsLine();
}

void DiceView::fillRow(platform::Node& row, PawnType colour, std::size_t seat) const {
    // An earlier opening with fewer seats may have hidden this row.
    row.setActive(true);
    const DiceTally& tally = MatchStats::diceOf(colour);
    setText(row, "Name", seatLabel(colour));
    setText(row, "Doubles", doublesLine(tally));
    setText(row, "Fairness", fairnessOf(tally));
    const rules::FaceCounts counts = tally.faceCounts();
    const int most = *std::max_element(counts.begin(), counts.end());
    for (std::size_t face = 0; face < counts.size(); ++face) {
        // Bars are named from 1 while counts start at 0, so "Bar1" shows counts[0].
        platform::Node* bar = row.findChild("Bar" + std::to_string(face + 1));
        auto* image = bar ? bar->get<platform::UiImage>() : nullptr;
        if (!image) continue;
        // Before the first roll the highest count is 0; the test avoids dividing by it.
        const float share = most > 0 ? static_cast<float>(counts[face]) / static_cast<float>(most) : 0;
        // With a maximum height of 100 and a top count of 8, a face rolled 4 times gets 50, and
        // one never rolled gets the stub of 4.
        image->size.y = std::max(kEmptyBarHeight, barMaxHeight * share);
        if (seat < seatColours.size()) image->color = seatColours[seat];
        // Every bar stands on the same base line, however tall.
        platform::Vec3 at = bar->localPosition();
        // The position is the bar's middle, so half the height is added: a bar of 50 on base 0
        // sits at 25.
        at.y = barBase + image->size.y / 2;
        bar->setLocalPosition(at);
    }
}

void DiceViewSwitch::describe(platform::Describer<DiceViewSwitch>& d) {
    d.field("view", &DiceViewSwitch::view);
    d.field("opens", &DiceViewSwitch::opens);
}

void DiceViewSwitch::update() {
    if (!Utility::isClicked_2D(node()->get<platform::Collider2D>())) return;
    if (platform::Node* v = view.get()) v->setActive(opens);
}

}  // namespace game

using game::DiceView;
using game::DiceViewSwitch;
DT_REGISTER_CLASS(DiceView);
DT_REGISTER_CLASS(DiceViewSwitch);

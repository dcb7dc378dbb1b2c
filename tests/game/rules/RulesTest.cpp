/*
 * Checks the rule functions one at a time, mostly with tables of named cases that give the input
 * and the expected answer. Walks come first, since the blockade and walk checks build on the cells
 * a walk lists; then come the cells a colour may stand on, the order of turns and the limits on
 * numbers from outside. Cells 1 to 52 are the track, and the home columns follow as 53 to 58 for
 * Red, 59 to 64 for Blue, 65 to 70 for Yellow and 71 to 76 for Green. Tests that change the static
 * AppController settings reset them before they end.
 */
#include "game/rules/Rules.h"

#include <climits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game::rules {
namespace {

using ::testing::ElementsAreArray;

std::vector<int> cellsOf(const Walk& walk) { return {walk.cells().begin(), walk.cells().end()}; }

// Both ends are included: run(3, 8) is the six cells 3 to 8.
std::vector<int> run(int from, int to) {
    std::vector<int> cells;
    for (int c = from; c <= to; ++c) cells.push_back(c);
    return cells;
}

// Joins the two legs of a walk, so run(51, 52) + run(1, 4) reads as 51, 52, 1, 2, 3, 4. It has to
// live in the namespace of the tests: std::vector<int> belongs to std, so argument-dependent
// lookup would not find it here.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct WalkCase {
    const char* name;
    PawnType colour;
    int from, steps;
    std::vector<int> cells;  // empty: no such move
};

TEST(RulesWalk, EveryColourWalksTheCellsOfItsOwnPlan) {
    using P = PawnType;
    // The index test compares from plus steps with the colour's final cell, even for a walk that
    // stays on the track. Blue from 44 with 20 gives 64, its final cell, so the walk is allowed
    // and wraps to 12; from 45 the sum is 65 and the walk is refused. Blue from 10 with 20 passes
    // the test with 30, turns after 13 and stops on 64 after nine steps, leaving the other eleven
    // unused.
    const WalkCase cases[] = {
        {"Red walks the track", P::Red, 2, 6, run(3, 8)},
        {"Red never wraps: from 50 it turns after 52", P::Red, 50, 6, run(51, 52) + run(53, 56)},
        {"Red's index sum is its walk: onto the final cell", P::Red, 48, 10, run(49, 52) + run(53, 58)},
        {"Red may not pass its final cell", P::Red, 55, 4, {}},
        {"Red in its home column", P::Red, 53, 5, run(54, 58)},
        {"Blue wraps from 52 to 1", P::Blue, 50, 6, run(51, 52) + run(1, 4)},
        {"Blue's capture bonus from 44 wraps round to 12", P::Blue, 44, 20, run(45, 52) + run(1, 12)},
        {"Blue's capture bonus from 45 is refused by the index test", P::Blue, 45, 20, {}},
        {"Blue turns after 13", P::Blue, 10, 6, run(11, 13) + run(59, 61)},
        {"Blue's bonus near its turn stops on its final cell", P::Blue, 10, 20, run(11, 13) + run(59, 64)},
        {"Yellow's capture bonus from 50 wraps round to 18", P::Yellow, 50, 20, run(51, 52) + run(1, 18)},
        {"Yellow turns after 26", P::Yellow, 20, 10, run(21, 26) + run(65, 68)},
        {"Green wraps and walks on", P::Green, 41, 20, run(42, 52) + run(1, 9)},
        {"Green turns after 39", P::Green, 37, 6, run(38, 39) + run(71, 74)},
        {"Green in its home column", P::Green, 72, 4, run(73, 76)},
        {"no walk from the yard", P::Green, 0, 3, {}},
        {"no walk from the final cell", P::Green, 76, 1, {}},
        {"no walk from another colour's home column", P::Green, 60, 1, {}},
        {"no walk of no steps", P::Blue, 20, 0, {}},
        {"no walk of negative steps", P::Blue, 20, -3, {}},
        {"no walk of more steps than the int holds after the sum", P::Blue, 20, INT_MAX, {}},
        {"no walk of the fewest steps an int holds", P::Blue, 20, INT_MIN, {}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Walk w = walk(indexPlanOf(c.colour), c.from, c.steps);
        EXPECT_THAT(cellsOf(w), ElementsAreArray(c.cells));
        EXPECT_EQ(w.empty(), c.cells.empty());
        // A refused walk ends on 0, which is no cell of the board, so callers can tell it from a
        // real end.
        EXPECT_EQ(w.end(), c.cells.empty() ? 0 : c.cells.back());
    }
}

TEST(RulesWalk, BeforeItsColourHasCapturedAPawnGoesRoundAgainInsteadOfHome) {
    using P = PawnType;
    // With the column closed, Red from 50 with 5 walks 51, 52, 1, 2, 3. The index test does not
    // change: Red from 52 with 20 gives 72, more than 58, and is refused although the pawn would
    // only go round the track.
    const WalkCase cases[] = {
        {"Red passes its turn at 52 and goes on from 1", P::Red, 50, 5, run(51, 52) + run(1, 3)},
        {"Red from 2 walks the track as ever", P::Red, 2, 6, run(3, 8)},
        {"Blue passes its turn at 13, over 14, onto its start", P::Blue, 10, 6, run(11, 16)},
        {"Yellow passes its turn at 26", P::Yellow, 24, 4, run(25, 28)},
        {"Green passes its turn at 39", P::Green, 37, 6, run(38, 43)},
        {"a pawn already in its home column walks on in it", P::Green, 72, 4, run(73, 76)},
        {"the index test still refuses a walk past the final cell's index", P::Red, 52, 20, {}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(cellsOf(walk(indexPlanOf(c.colour), c.from, c.steps, /*homeOpen=*/false)), ElementsAreArray(c.cells));
    }
}

TEST(RulesWalk, TheHomeColumnOpensOnceTheColourHasCapturedWhereTheRuleIsPlayed) {
    // With the rule off the column is open whatever the colour has captured; with it on, the
    // argument decides.
    AppController::CaptureBeforeHome = false;
    EXPECT_TRUE(homeColumnOpen(false));
    EXPECT_TRUE(homeColumnOpen(true));
    AppController::CaptureBeforeHome = true;
    EXPECT_FALSE(homeColumnOpen(false));
    EXPECT_TRUE(homeColumnOpen(true));
    const std::vector<int> noBlockades;
    const IndexPlan blue = indexPlanOf(PawnType::Blue);
    EXPECT_EQ(checkWalk(blue, 10, 6, noBlockades, kTrackLength, homeColumnOpen(false)), WalkCheck::Free)
        << "going round is a move like any other";
    // Going round, a pawn meets the blockades of the track beyond its turn.
    const std::vector<int> onFifteen = {15};
    // Going round, Blue walks 11 to 16 and meets the blockade on 15. With the column open it turns
    // after 13 into 59, 60 and 61 and never comes near 15.
    EXPECT_EQ(checkWalk(blue, 10, 6, onFifteen, kTrackLength, false), WalkCheck::Blockade);
    EXPECT_EQ(checkWalk(blue, 10, 6, onFifteen, kTrackLength, true), WalkCheck::Free);
    AppController::resetToInitialValues();
}

TEST(RulesPlan, APawnGoingRoundAgainMayStandOnTheCellsBeforeItsStart) {
    // Blue enters at 15 and turns at 13, so 14 is the one track cell it normally skips; for Red,
    // which enters at 2 and turns at 52, that cell is 1. The last argument says whether the pawn
    // may be going round again.
    const IndexPlan blue = indexPlanOf(PawnType::Blue), red = indexPlanOf(PawnType::Red);
    EXPECT_FALSE(mayStandOn(blue, 14, false));
    EXPECT_TRUE(mayStandOn(blue, 14, true));
    EXPECT_FALSE(mayStandOn(red, 1, false));
    EXPECT_TRUE(mayStandOn(red, 1, true));
    EXPECT_TRUE(mayStandOn(blue, 60, true)) << "its own home column";
    EXPECT_FALSE(mayStandOn(blue, 55, true)) << "never another colour's home column";
}

TEST(RulesWalk, OnTheTrackAloneTheCountStartsAgainAfterTheEnd) {
    // The arguments are the cell, the track length and the steps. A start outside 1 to 52 gives no
    // walk, and neither does a step count too large to add to the cell.
    EXPECT_THAT(cellsOf(walkOnTrack(50, 52, 4)), ElementsAreArray({51, 52, 1, 2}));
    EXPECT_TRUE(walkOnTrack(0, 52, 4).empty());
    EXPECT_TRUE(walkOnTrack(53, 52, 4).empty());
    EXPECT_TRUE(walkOnTrack(50, 52, INT_MAX).empty());
}

struct BlockadeCase {
    const char* name;
    PawnType colour;
    int from, steps;
    std::vector<int> table;
    bool reached;
};

TEST(RulesWalk, ABlockadeHoldsUpEveryWalkThatLandsOnOrPassesIt) {
    using P = PawnType;
    // The walk's own cells decide, not the numbers between start and end: Green from 37 turns
    // after 39, so a blockade on 41 does not stop it. Cell 58 lies beyond the track length and is
    // ignored, which lets a third pawn join two that are already home.
    const BlockadeCase cases[] = {
        {"landing on it", P::Red, 10, 4, {14}, true},
        {"passing it", P::Red, 10, 6, {14}, true},
        {"short of it", P::Red, 10, 3, {14}, false},
        {"behind the pawn", P::Red, 10, 6, {8}, false},
        {"across the wrap", P::Blue, 44, 20, {0, 12}, true},
        {"just before the wrap", P::Blue, 50, 6, {51}, true},
        {"on the last track cell before the turn", P::Red, 50, 6, {52}, true},
        {"on the track after a turn the walk never takes", P::Green, 37, 6, {41}, false},
        {"a home stack never holds its colour's next pawn back", P::Red, 55, 3, {58}, false},
        {"free slots hold nothing", P::Red, 10, 6, {0, -1}, false},
    };
    for (const BlockadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reachesBlockade(walk(indexPlanOf(c.colour), c.from, c.steps).cells(), c.table, kTrackLength),
                  c.reached);
    }
}

struct WalkCheckCase {
    const char* name;
    int from, steps;
    std::vector<int> table;
    WalkCheck check;
};

// What the roll evaluation hears of a refused walk decides the line a player reads under the dice.
TEST(RulesWalk, AWalkIsFreeOrSaysWhatStopsIt) {
    // A walk that does not exist is reported before any blockade: Red from 56 with 3 would need
    // 59, so the answer is TooFar with or without a blockade in the table. A die of 0 gives NoDie,
    // which keeps a spent die apart from a move that is too long.
    const WalkCheckCase cases[] = {
        {"free on the track", 10, 3, {14}, WalkCheck::Free},
        {"onto the final cell", 55, 3, {0}, WalkCheck::Free},
        {"a spent die", 10, 0, {14}, WalkCheck::NoDie},
        {"past the final cell", 56, 3, {0}, WalkCheck::TooFar},
        {"past the final cell with a blockade on the track", 56, 3, {52}, WalkCheck::TooFar},
        {"landing on a blockade", 10, 4, {14}, WalkCheck::Blockade},
        {"passing a blockade", 10, 6, {0, 14}, WalkCheck::Blockade},
    };
    for (const WalkCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkWalk(indexPlanOf(PawnType::Red), c.from, c.steps, c.table, kTrackLength), c.check);
    }
}

TEST(RulesPlan, EachColourOwnsItsTrackCellsAndItsHomeColumn) {
    const IndexPlan red = indexPlanOf(PawnType::Red), blue = indexPlanOf(PawnType::Blue);
    EXPECT_TRUE(onOwnPath(red, 2) && onOwnPath(red, 52) && onOwnPath(red, 58));
    EXPECT_FALSE(onOwnPath(red, 1) || onOwnPath(red, 59));
    EXPECT_TRUE(onOwnPath(blue, 15) && onOwnPath(blue, 52) && onOwnPath(blue, 1) && onOwnPath(blue, 13));
    EXPECT_FALSE(onOwnPath(blue, 14) || onOwnPath(blue, 58) || onOwnPath(blue, 65));
    for (PawnType colour : kTurnOrder) {
        const IndexPlan p = indexPlanOf(colour);
        // Both ends belong to the column, so a difference of 5 makes six cells.
        EXPECT_EQ(p.finalCell - p.homeStart, 5) << colourName(colour) << ": six home cells";
    }
}

TEST(RulesTurns, TheTurnPassesRedBlueYellowGreenAndRoundAgain) {
    PawnType colour = PawnType::Red;
    std::vector<PawnType> seen;
    // Five steps through four colours show that the order closes and Red follows Green.
    for (int k = 0; k < 5; ++k, colour = nextInTurn(colour)) seen.push_back(colour);
    EXPECT_THAT(seen, ElementsAreArray({PawnType::Red, PawnType::Blue, PawnType::Yellow, PawnType::Green, PawnType::Red}));
    for (PawnType c : kTurnOrder) EXPECT_EQ(previousInTurn(nextInTurn(c)), c);
}

struct PawnCountCase {
    int numOfCoins;
    std::size_t arraySize, inPlay;
};

TEST(RulesInputs, ThePawnsInPlayAreBoundedByThePawnsThatExist) {
    // The setting is held between 0 and the size of the array, so a loop over the pawns in play
    // stays inside it: -5 gives 0, and INT_MAX gives 4 of 4 or 0 of 0.
    const PawnCountCase cases[] = {{4, 4, 4}, {2, 4, 2}, {0, 4, 0}, {-5, 4, 0}, {INT_MAX, 4, 4}, {INT_MAX, 0, 0}};
    for (const PawnCountCase& c : cases) {
        AppController::NumOfCoins = c.numOfCoins;
        EXPECT_EQ(pawnsInPlay(c.arraySize), c.inPlay) << c.numOfCoins << " of " << c.arraySize;
    }
    AppController::resetToInitialValues();
}

TEST(RulesInputs, AMatchPlaysTwoThreeOrFourPawnsAColourAndFourForAnythingElse) {
    // Unlike the bound above, this does not move to the nearest valid count: 1 becomes 4, not 2.
    const std::pair<int, int> cases[] = {{2, 2}, {3, 3}, {4, 4}, {0, 4}, {1, 4}, {5, 4}, {-2, 4}, {INT_MAX, 4}, {INT_MIN, 4}};
    for (const auto& [chosen, played] : cases) EXPECT_EQ(pawnCountFor(chosen), played) << chosen;
}

// Adding two ints past their range is undefined in C++, so these functions must reach their answer
// without forming such a sum. The extreme inputs would expose a plain addition, for example when
// the tests run with overflow checks.
TEST(RulesInputs, DiceSumsAndTargetsNeverOverflow) {
    EXPECT_TRUE(diceAddUpToExit(2, 3));
    EXPECT_FALSE(diceAddUpToExit(INT_MAX, INT_MAX));
    EXPECT_FALSE(diceAddUpToExit(INT_MAX, INT_MIN));
    EXPECT_FALSE(diceAddUpToExit(INT_MIN, INT_MIN));
    EXPECT_EQ(cpuTarget(50, 4, 52), 2);
    EXPECT_EQ(cpuTarget(10, 3, 52), 13);
    // The track length is taken off once, not as a remainder: 10 + INT_MAX - 52 is INT_MAX - 42.
    // The result fits in an int although the sum on the way to it does not.
    EXPECT_EQ(cpuTarget(10, INT_MAX, 52), INT_MAX - 42);
    EXPECT_TRUE(endsExactlyOn(44, 20, 64));
    EXPECT_FALSE(endsExactlyOn(44, INT_MAX, 64));
    EXPECT_FALSE(endsExactlyOn(-1, INT_MIN, 64));
}

}  // namespace
}  // namespace game::rules

// The rules core on small tables: each case sets up a match, evaluates or plays one step, and looks
// at what the turn manager would have done.

#include "game/rules/MatchCore.h"

#include <deque>
#include <random>

#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "game/state/Seats.h"

namespace game::rules {
namespace {

using enum PawnType;

// PawnType doubles as the first index of the per-colour arrays, and a scoped enum has no implicit
// conversion to an integer, hence the cast.
constexpr std::size_t at(PawnType c) { return static_cast<std::size_t>(c); }
// The casts are explicit because braces refuse a narrowing conversion from int to std::int8_t.
PawnId pawn(PawnType c, int index) { return {static_cast<std::int8_t>(c), static_cast<std::int8_t>(index)}; }

/// Draws the numbers it was given, in order; a draw nobody planned fails the test.
struct PlannedDraws {
    std::deque<int> values;
    // The upper bound is exclusive, the same contract as the Source in the whole-match test. The
    // checks are EXPECT and not ASSERT because ASSERT returns without a value, which does not
    // compile in a function returning int.
    int range(int lo, int hi) {
        EXPECT_FALSE(values.empty()) << "an unplanned draw in [" << lo << ", " << hi << ")";
        // Reading the front of an empty deque is undefined, so after reporting the failure the
        // draw falls back to the lowest number allowed.
        if (values.empty()) return lo;
        const int v = values.front();
        values.pop_front();
        EXPECT_GE(v, lo);
        EXPECT_LT(v, hi);
        return v;
    }
};

// Four CPU seats, four pawns a colour, already started. Tests then overwrite turn, cells and dice
// by hand to reach their position, so the assignments must come after this call.
Match fourCpus(RuleSwitches switches = {}) {
    Match m = Match::starting({PlayerState::Cpu, PlayerState::Cpu, PlayerState::Cpu, PlayerState::Cpu}, 4, switches);
    startMatch(m);
    return m;
}

/// The match with the seat in turn holding these dice, evaluated.
Match evaluated(Match m, PawnType turn, int one, int two) {
    // Turn and dice have to be in place before the evaluation, which works for the seat in turn.
    // The match arrives by value, so the caller's copy changes only if the result is assigned
    // back.
    m.turn = turn;
    m.dice = {one, two};
    evaluateRoll(m);
    return m;
}

TEST(MatchCoreWalk, TheArithmeticWalkIsTheListedWalk) {
    // Every colour, every cell it may stand on, every die and bonus value, with its home column
    // open or not yet, and a blockade on every track cell in turn: the end and the blockade test
    // agree with the walk the rules list.
    for (PawnType colour : kTurnOrder)
        for (bool open : {true, false}) {
            const IndexPlan plan = indexPlanOf(colour);
            // The range runs past both ends of the board: -1 and 0 are no cells to walk from, and
            // 77 to 80 lie beyond Green's final cell 76. Steps likewise include -1, 0 and more
            // than a whole race.
            for (int from = -1; from <= 80; ++from)
                for (int steps = -1; steps <= kRaceLength + 2; ++steps) {
                    // walk lists every cell and serves as the reference; walkEnd and
                    // walkMeetsBlockade must reach the same answers from the numbers alone.
                    const Walk w = walk(plan, from, steps, open);
                    const std::string what = std::string(colourName(colour)) + " " + std::to_string(from) + "+" +
                                             std::to_string(steps) + (open ? "" : " round again");
                    // Compared for refused walks too, where both must give the same end. ASSERT
                    // stops at the first mismatch, since one wrong rule would otherwise fail in
                    // thousands of combinations.
                    ASSERT_EQ(walkEnd(plan, from, steps, open), w.end()) << what;
                    if (w.empty()) continue;
                    for (int b = 1; b <= kTrackLength; ++b) {
                        // The 0 is a free slot, so the listed check also has to skip an empty
                        // entry before it finds the blockade.
                        const int table[] = {0, b};
                        // The arithmetic check takes the blockades as a bit set in which bit b
                        // stands for track cell b. The 1 must be 64 bits wide: shifting a 32-bit
                        // int by 32 or more is undefined, and the track cells go up to 52.
                        ASSERT_EQ(walkMeetsBlockade(plan, from, steps, std::uint64_t{1} << b, open),
                                  reachesBlockade(w.cells(), table, kTrackLength))
                            << what << ", blockade " << b;
                    }
                }
        }
}

// A walk is split at the cell where it leaves the straight count, either the turn into the home
// column or the end of the track. The first leg runs up to that cell and rest holds the steps left
// for the second.
TEST(MatchCoreWalk, AWalkTurnsHomeOrWrapsInTwoLegs) {
    struct Case {
        const char* what;
        PawnType colour;
        int from, steps;
        bool homeOpen, inHomeColumn;
        bool lastLap, walks;
        // With one leg, rest is 0 and end equals firstLegEnd; when walks is false all three are 0.
        int firstLegEnd, rest, end;
    };
    // Red from 50 with 5 uses two steps to reach 52 and has 3 left. With the column open they lead
    // over 53 and 54 to 55; with it closed they start again at 1 and end on 3. Blue from 50 is not
    // on its last lap, because its turn at 13 lies beyond the wrap.
    const Case cases[] = {
        {"Red turns into its column at 52", Red, 50, 5, true, false, true, true, 52, 3, 55},
        {"Red inside its column walks one leg", Red, 55, 3, true, true, true, true, 58, 0, 58},
        {"Red past its final cell walks none", Red, 55, 4, true, true, true, false, 0, 0, 0},
        {"Blue wraps at the track end", Blue, 50, 5, true, false, false, true, 52, 3, 3},
        {"Blue short of its turn after the wrap", Blue, 3, 6, true, false, true, true, 9, 0, 9},
        {"Red with its column closed wraps", Red, 50, 5, false, false, false, true, 52, 3, 3},
    };
    for (const Case& c : cases) {
        const WalkLegs w = walkLegs(indexPlanOf(c.colour), c.from, c.steps, c.homeOpen, c.inHomeColumn);
        EXPECT_EQ(w.lastLap, c.lastLap) << c.what;
        EXPECT_EQ(w.walks, c.walks) << c.what;
        EXPECT_EQ(w.firstLegEnd, c.firstLegEnd) << c.what;
        EXPECT_EQ(w.rest, c.rest) << c.what;
        EXPECT_EQ(w.end, c.end) << c.what;
    }
}

// Each case places Red's pawns and the blockades, evaluates one roll and compares the two flags of
// each pawn that say which die it may use.
TEST(MatchCoreEvaluation, RollsOfTheTurnManager) {
    struct Case {
        const char* name;
        bool sumBringsOut;
        int one, two;
        // Pawns not listed here stay where the start of the match put them, in the yard, so a five
        // can bring them out.
        std::vector<std::pair<int, int>> redCells;  // pawn, cell
        std::vector<int> blockades;
        // Red's flags afterwards, pawn 0 … 3: die 1, die 2.
        std::array<std::pair<bool, bool>, 4> flags;
    };
    // While a yard pawn can leave, the pawn on 10 is offered nothing. A sum of five is offered
    // through die 1. A blockade on Red's start cell 2 stops the exits, and the pawn on 10 gets
    // both dice back. From 55 a 2 ends on 57, but a 6 would pass 58. With a blockade on 14, a pawn
    // on 10 lands on it with 4, passes it with 6 and stops short with 3.
    const Case cases[] = {
        {"5 and 3: only the yard pawns, with die 1", true, 5, 3, {{0, 10}}, {}, {{{false, false}, {true, false}, {true, false}, {true, false}}}},
        {"3 and 5: the yard pawns with die 2", true, 3, 5, {{0, 10}}, {}, {{{false, false}, {false, true}, {false, true}, {false, true}}}},
        {"2 and 3 with the sum switch: exits with die 1", true, 2, 3, {{0, 10}}, {}, {{{false, false}, {true, false}, {true, false}, {true, false}}}},
        {"2 and 3 without it: only walks", false, 2, 3, {{0, 10}}, {}, {{{true, true}, {false, false}, {false, false}, {false, false}}}},
        {"a blockade on the start cell keeps every pawn in", true, 5, 3, {{0, 10}}, {2}, {{{true, true}, {false, false}, {false, false}, {false, false}}}},
        {"6 and 2 three cells short of the final cell: die 2 only", true, 6, 2, {{0, 55}}, {}, {{{false, true}, {false, false}, {false, false}, {false, false}}}},
        {"a blockade within reach of one die", true, 4, 6, {{0, 10}}, {14}, {{{false, false}, {false, false}, {false, false}, {false, false}}}},
        {"a blockade just past one die only", true, 3, 6, {{0, 10}}, {14}, {{{true, false}, {false, false}, {false, false}, {false, false}}}},
    };
    for (const Case& c : cases) {
        RuleSwitches switches;
        switches.diceSumBringsOut = c.sumBringsOut;
        Match m = fourCpus(switches);
        for (auto [p, cell] : c.redCells) m.cell[at(Red)][static_cast<std::size_t>(p)] = cell;
        for (std::size_t s = 0; s < c.blockades.size(); ++s) m.blockades[s] = c.blockades[s];
        // The slots were filled by hand and not by a move, so the match is told of the change
        // before the roll is evaluated.
        m.tableChanged();
        m = evaluated(m, Red, c.one, c.two);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(m.takeOne[at(Red)][p], c.flags[p].first) << c.name << ", pawn " << p << " die 1";
            EXPECT_EQ(m.takeTwo[at(Red)][p], c.flags[p].second) << c.name << ", pawn " << p << " die 2";
        }
    }
}

// Follows one blockade through its life: formed by a move, kept through the evaluation of a
// double, and dissolved when one of its two pawns walks off.
TEST(MatchCoreEvaluation, ADoubleOffersOnlyABlockadeThatCanWalkItAndKeepsItsSlot) {
    Match m = fourCpus();
    m.cell[at(Red)] = {19, 20, 30, 0};
    // A die of 0 is spent, so the move from 19 to 20 uses up the roll. The second number of a
    // choice is the die's index: 0 for die 1, 1 for die 2.
    m.dice = {1, 0};
    m.turn = Red;
    applyChoice(m, {pawn(Red, 0), 0});  // onto 20: a blockade with pawn 1
    ASSERT_TRUE(m.blocker[at(Red)][0] && m.blocker[at(Red)][1]);
    ASSERT_EQ(m.blockades[0], 20);
    m = evaluated(m, Red, 4, 4);
    // The double is offered to the two blockade pawns through their die 2 flags; pawn 2 on 30
    // could walk 4 as well but gets no flag.
    EXPECT_TRUE(m.takeTwo[at(Red)][0] && m.takeTwo[at(Red)][1]);
    EXPECT_FALSE(m.takeOne[at(Red)][0] || m.takeOne[at(Red)][2] || m.takeTwo[at(Red)][2]);
    EXPECT_EQ(m.blockades[0], 20) << "the slot stays taken until a pawn of it moves";
    EXPECT_TRUE(m.sameDiceNumbers);
    // The pawn that was already on 20 moves, not the one whose arrival formed the blockade: either
    // partner breaks it. The slot goes back to 0 and both pawns lose their blocker flag.
    applyChoice(m, {pawn(Red, 1), 1});
    EXPECT_EQ(m.blockades[0], 0);
    EXPECT_FALSE(m.blocker[at(Red)][0] || m.blocker[at(Red)][1]);
    EXPECT_EQ(m.cell[at(Red)][1], 24);
    EXPECT_EQ(m.phase, Phase::Evaluate) << "die 1 is evaluated for every pawn after that move";
}

TEST(MatchCoreAfterMove, CapturesBonusesAndWhoPlaysNext) {
    // A capture with die 1 spent and die 2 at 4: die 1 becomes 20, and both are evaluated next.
    Match m = fourCpus();
    m.turn = Red;
    m.cell[at(Red)][0] = 10;
    m.cell[at(Green)][0] = 13;
    m.cell[at(Green)][1] = 13;  // a pair of one colour is captured whole
    m.dice = {3, 4};
    applyChoice(m, {pawn(Red, 0), 0});
    EXPECT_EQ(m.cell[at(Green)][0], -1);
    EXPECT_EQ(m.cell[at(Green)][1], -1);
    // The count goes up by one for each pawn sent back, while the die below earns a single 20 for
    // the whole pair.
    EXPECT_EQ(m.captures, 2);
    EXPECT_TRUE(m.hasCaptured[at(Red)]);
    EXPECT_EQ(m.dice, (std::array<int, 2>{20, 4}));
    EXPECT_EQ(m.phase, Phase::Evaluate);

    // A safe cell captures nobody; the last die spent passes the turn.
    m = fourCpus();
    m.turn = Red;
    m.cell[at(Red)][0] = 13;
    m.cell[at(Blue)][0] = 15;
    // Die 1 is already spent, so this move uses the last one. It goes from 13 to 15, the safe cell
    // where Blue stands, and with no capture there is no bonus to keep the turn.
    m.dice = {0, 2};
    applyChoice(m, {pawn(Red, 0), 1});
    EXPECT_EQ(m.cell[at(Blue)][0], 15);
    EXPECT_EQ(m.phase, Phase::Pass);

    // Reaching the final cell earns 10; with the switch off, nothing.
    for (bool homeBonus : {true, false}) {
        RuleSwitches switches;
        switches.homecomingEarnsBonus = homeBonus;
        m = fourCpus(switches);
        m.turn = Red;
        m.cell[at(Red)][0] = 55;
        m.dice = {3, 0};
        applyChoice(m, {pawn(Red, 0), 0});
        EXPECT_EQ(m.cell[at(Red)][0], 58);
        // The bonus is written into the die that the move has just spent. A die of 10 is still to
        // be played, so the phase returns to Evaluate; with 0 in both dice the turn passes.
        EXPECT_EQ(m.dice[0], homeBonus ? 10 : 0);
        EXPECT_EQ(m.phase, homeBonus ? Phase::Evaluate : Phase::Pass);
    }

    // The last die of a double rolls again, unless the switch is off.
    for (bool again : {true, false}) {
        RuleSwitches switches;
        switches.doubleRollsAgain = again;
        m = fourCpus(switches);
        m.cell[at(Red)][0] = 10;
        m = evaluated(m, Red, 0, 3);
        // Set by hand after the evaluation: with die 1 spent the dice read 0 and 3, which no
        // longer show that a double was rolled.
        m.sameDiceNumbers = true;
        applyChoice(m, {pawn(Red, 0), 1});
        EXPECT_EQ(m.phase, again ? Phase::Roll : Phase::Pass);
        // The turn stays with Red even when the phase is Pass. applyChoice only announces the
        // change of turn; passTurn carries it out.
        EXPECT_EQ(m.turn, Red);
    }
}

// formBlockades pairs the pawn that stops with each other pawn on the cell, in index order, and
// takes a slot of the table for each pair. It writes the new blockades into the table and returns
// how many it formed.
TEST(MatchCoreBlockades, AStoppingPawnFormsOneBlockadePerPartnerInTheFirstFreeSlots) {
    struct Case {
        const char* what;
        std::array<int, 4> cells;
        int mover, cell;
        std::array<int, 3> table;
        std::vector<std::pair<int, int>> formed;  // partner, slot
        std::array<int, 3> tableAfter;
    };
    // Both 0 and -1 count as free: {0, -1, 0} takes two blockades on 7 and becomes {7, 7, 0}. A
    // slot holding 12 is left alone and the next one is used. Once no slot is free, pawns sharing
    // a cell form nothing.
    const Case cases[] = {
        {"one partner: the first free slot", {7, 7, -1, 30}, 1, 7, {12, 0, 0}, {{0, 1}}, {12, 7, 0}},
        {"two partners: two slots", {7, 7, 7, 0}, 2, 7, {0, -1, 0}, {{0, 0}, {1, 1}}, {7, 7, 0}},
        {"a full table forms none", {7, 7, 0, 0}, 0, 7, {3, 4, 5}, {}, {3, 4, 5}},
        {"the yard forms none", {0, 0, 0, 0}, 0, 0, {0, 0, 0}, {}, {0, 0, 0}},
        {"a mover not among the pawns pairs with every pawn there", {9, 9, 0, 0}, -1, 9, {0, 0, 0}, {{0, 0}, {1, 1}}, {9, 9, 0}},
    };
    for (const Case& c : cases) {
        std::array<int, 3> table = c.table;
        std::array<FormedBlockade, kMaxPawns> formed;
        const int n = formBlockades(c.cells, c.mover, c.cell, table, formed);
        std::vector<std::pair<int, int>> got;
        // Only the first n entries were written by formBlockades; the rest of the array must not
        // be read.
        for (int k = 0; k < n; ++k) got.emplace_back(formed[static_cast<std::size_t>(k)].partner, formed[static_cast<std::size_t>(k)].slot);
        EXPECT_EQ(got, c.formed) << c.what;
        EXPECT_EQ(table, c.tableAfter) << c.what;
    }
}

TEST(MatchCoreAfterMove, AStoppingPawnCapturesEveryVictimOnItsCellUnlessTheCellIsSafe) {
    const std::array<int, 4> victims = {13, -1, 13, 40};
    // The result is a bit set with bit k for pawn k: pawns 0 and 2 stand on 13, which gives 0101.
    EXPECT_EQ(capturedOn(victims, 13, false), 0b0101u);
    EXPECT_EQ(capturedOn(victims, 13, true), 0u);
    EXPECT_EQ(capturedOn(victims, 40, false), 0b1000u);
    EXPECT_EQ(capturedOn(victims, 12, false), 0u);
    EXPECT_EQ(capturedOn({victims.data(), 2}, 40, false), 0u);  // the pawns out of play stay
}

TEST(MatchCoreExit, TheExitSpendsAFiveOnDieOneFirstThenASumOfFive) {
    struct Case {
        std::array<int, 2> dice;
        bool leaves;
        std::array<int, 2> after;
    };
    // With 5 and 5 only die 1 is spent and the second five remains. With 2 and 3 no single die is
    // a five, so both go. With 20 and 5 the bonus stays and die 2 pays. When the pawn cannot
    // leave, both dice keep their values.
    const Case cases[] = {
        {{5, 3}, true, {0, 3}},   {{3, 5}, true, {3, 0}},    {{5, 5}, true, {0, 5}},  {{2, 3}, true, {0, 0}},
        {{20, 5}, true, {20, 0}}, {{1, 1}, false, {1, 1}},   {{0, 6}, false, {0, 6}}, {{0, 5}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        int one = c.dice[0], two = c.dice[1];
        EXPECT_EQ(spendExitDice(one, two), c.leaves) << c.dice[0] << "," << c.dice[1];
        EXPECT_EQ((std::array<int, 2>{one, two}), c.after) << c.dice[0] << "," << c.dice[1];
    }
}

// settleMove takes at most one bonus a call. When a capture and a homecoming fall together, the
// capture's 20 is played first and reachedHome stays set for a later call.
TEST(MatchCoreAfterMove, TheBonusStepConsumesACaptureBeforeAHomecoming) {
    // The turn manager hands over its flags and dice; what the step leaves is what it keeps.
    struct Case {
        const char* what;
        bool killed, home, captureSwitch, homeSwitch, dbl;
        std::array<int, 2> dice;
        AfterMove next;
        std::array<int, 2> diceAfter;
        bool homeAfter, doubleAfter;
    };
    // The bonus goes into the first spent die: {4, 0} becomes {4, 20}, and {0, 0} becomes {10, 0}.
    // In the last case the double's flag must survive, or the seat would lose its extra roll once
    // the 10 has been played.
    const Case cases[] = {
        {"a capture earns 20 in the spent die; the homecoming waits", true, true, true, true, false, {4, 0}, AfterMove::CaptureBonus, {4, 20}, true, false},
        {"a capture without its bonus lets the homecoming earn 10", true, true, false, true, false, {0, 3}, AfterMove::HomeBonus, {10, 3}, false, false},
        {"neither switch: both flags consumed, the other die next", true, true, false, false, false, {0, 3}, AfterMove::OtherDie, {0, 3}, false, false},
        {"both dice spent after a double: the seat rolls again", false, false, true, true, true, {0, 0}, AfterMove::RollAgain, {0, 0}, false, false},
        {"both dice spent without a double: the turn passes", false, false, true, true, false, {0, 0}, AfterMove::PassTurn, {0, 0}, false, false},
        {"a double's last die keeps its flag while a bonus is played", false, true, true, true, true, {0, 0}, AfterMove::HomeBonus, {10, 0}, false, true},
    };
    for (const Case& c : cases) {
        RuleSwitches switches;
        switches.captureEarnsBonus = c.captureSwitch;
        switches.homecomingEarnsBonus = c.homeSwitch;
        Match m = fourCpus(switches);
        m.coinKilled = c.killed;
        m.reachedHome = c.home;
        m.sameDiceNumbers = c.dbl;
        m.dice = c.dice;
        EXPECT_EQ(settleMove(m), c.next) << c.what;
        EXPECT_EQ(m.dice, c.diceAfter) << c.what;
        EXPECT_FALSE(m.coinKilled) << c.what;
        EXPECT_EQ(m.reachedHome, c.homeAfter) << c.what;
        EXPECT_EQ(m.sameDiceNumbers, c.doubleAfter) << c.what;
    }
}

TEST(MatchCoreTurns, TheTurnSkipsEmptySeatsAndFinishedColours) {
    // Seats are listed as Green, Yellow, Red, Blue, so here only Green and Blue play. From Blue
    // the turn skips Yellow, and from Green it skips Red.
    Match m = Match::starting({PlayerState::Cpu, PlayerState::None, PlayerState::None, PlayerState::Cpu}, 4, {});
    startMatch(m);
    EXPECT_EQ(m.turn, Blue) << "Red's seat is empty: the first turn goes to Blue";
    passTurn(m);
    EXPECT_EQ(m.turn, Green);
    passTurn(m);
    EXPECT_EQ(m.turn, Blue);

    m = fourCpus();
    m.cell[at(Blue)] = {64, 64, 64, 64};
    // In play this flag is set by the move that brings the last pawn home; a position built by
    // hand has to set it as well.
    m.cleared[at(Blue)] = true;
    m.turn = Red;
    passTurn(m);
    EXPECT_EQ(m.turn, Yellow) << "a colour with every pawn home never gets the turn again";
}

TEST(MatchCoreWin, TheFirstColourHomeEndsAMatchOfCpusAndOfTwoSeats) {
    struct Case {
        const char* name;
        std::array<PlayerState, 4> seats;  // Green, Yellow, Red, Blue
        Phase after;
    };
    using S = PlayerState;
    const Case cases[] = {
        {"four CPU seats", {S::Cpu, S::Cpu, S::Cpu, S::Cpu}, Phase::Over},
        {"two seats", {S::User, S::None, S::User, S::None}, Phase::Over},
        {"a person still plays on", {S::User, S::Cpu, S::Cpu, S::Cpu}, Phase::Evaluate},
    };
    for (const Case& c : cases) {
        Match m = Match::starting(c.seats, 2, {});
        // startMatch is not called here, so the seat in turn is set by hand.
        m.turn = Red;
        m.cell[at(Red)] = {58, 55, 0, 0};  // two pawns in play: pawns 2 and 3 never count
        m.dice = {3, 0};
        // Pawn 1 goes from 55 to 58 and joins pawn 0 there. Both pawns in play are then home,
        // although pawns 2 and 3 are still on 0.
        applyChoice(m, {pawn(Red, 1), 0});
        EXPECT_TRUE(m.cleared[at(Red)]) << c.name;
        EXPECT_EQ(m.phase, c.after) << c.name;
        EXPECT_EQ(m.dice[0], 10) << c.name << ": the bonus is written all the same";
    }
}

TEST(MatchCoreCpu, NormalPrefersACaptureThenAHomecomingThenDraws) {
    // The Part's example: Red on 10 with 3 and 6, a Green pawn on 16: die 2 captures.
    Match m = fourCpus();
    m.cell[at(Red)][1] = 10;
    m.cell[at(Green)][0] = 16;
    m = evaluated(m, Red, 3, 6);
    // An empty plan makes any draw fail the test, which proves that captures and homecomings are
    // chosen without chance.
    PlannedDraws none;
    Choice c = normalChoice(m, none);
    EXPECT_EQ(c.pawn, pawn(Red, 1));
    EXPECT_EQ(c.die, 1);

    // No capture; the first candidate comes home with die 2.
    m = fourCpus();
    // Both pawns could come home, pawn 0 with the 3 and pawn 1 with the 4, so this also fixes that
    // the first candidate wins.
    m.cell[at(Red)] = {55, 54, 0, 0};
    m = evaluated(m, Red, 4, 3);
    c = normalChoice(m, none);
    EXPECT_EQ(c.pawn, pawn(Red, 0));
    EXPECT_EQ(c.die, 1);

    // Otherwise a candidate at random, and a die at random when it may use both.
    m = fourCpus();
    m.cell[at(Red)] = {20, 30, 0, 0};
    m = evaluated(m, Red, 1, 2);
    // The first 1 picks the second candidate, pawn 1, and the second 1 picks die 2. Both must be
    // used up, so a missing draw is noticed as well as an extra one.
    PlannedDraws draws{{1, 1}};
    c = normalChoice(m, draws);
    EXPECT_EQ(c.pawn, pawn(Red, 1));
    EXPECT_EQ(c.die, 1);
    EXPECT_TRUE(draws.values.empty());
}

TEST(MatchCoreCpu, EasyAndHardPlayOnlyLegalMoves) {
    // Whole matches of every strength: each choice is one of the legal moves.
    for (Strength s : {Strength::Easy, Strength::Hard}) {
        Match m = fourCpus();
        m.strengths.fill(s);
        // The fixed seed makes each run play the same matches, so a failure can be repeated.
        std::mt19937 gen(7);
        struct Source {
            std::mt19937& g;
            // Returns a number from lo up to but not including hi. The range must not be empty,
            // because the remainder by zero is undefined.
            int range(int lo, int hi) { return lo + static_cast<int>(g() % static_cast<unsigned>(hi - lo)); }
        } random{gen};
        long checked = 0;
        // The loop plays the turn manager's part and calls the step that the phase asks for. The
        // limit counts choices and ends a match that would go on forever; such a match then fails
        // the check for Over below.
        while (m.phase != Phase::Over && m.phase != Phase::Stalled && checked < 5000) {
            if (m.phase == Phase::Roll) roll(m, random);
            else if (m.phase == Phase::Evaluate) evaluateRoll(m);
            else if (m.phase == Phase::Pass) passTurn(m);
            else {
                std::array<Choice, 2 * kMaxPawns> moves;
                // The legal moves are listed before the choice is applied, since applyChoice
                // changes the position they belong to. The array has room for each pawn with each
                // of the two dice.
                const int n = legalMoves(m, moves);
                const Choice c = cpuChoice(m, random);
                bool legal = false;
                for (int k = 0; k < n; ++k) legal = legal || (moves[k].pawn == c.pawn && moves[k].die == c.die);
                ASSERT_TRUE(legal) << strengthName(s);
                applyChoice(m, c);
                ++checked;
            }
        }
        EXPECT_EQ(m.phase, Phase::Over) << strengthName(s);
    }
}

TEST(MatchCoreSeats, ACpuSeatNamesItsStrength) {
    // The seats and strengths are static state shared by the whole test program, so the test
    // starts from the initial values and restores them at the end.
    AppController::resetToInitialValues();
    // An empty string means the seats were accepted; otherwise the result is a message. A CPU seat
    // without a strength gets Normal, while an unknown strength, or any strength on a user seat,
    // is refused.
    EXPECT_EQ(applySeats("red=cpu:hard,blue=cpu:easy,yellow=cpu,green=user"), "");
    EXPECT_EQ(strengthOf(Red), CpuStrength::Hard);
    EXPECT_EQ(strengthOf(Blue), CpuStrength::Easy);
    EXPECT_EQ(strengthOf(Yellow), CpuStrength::Normal);
    EXPECT_NE(applySeats("red=cpu:wizard"), "");
    EXPECT_NE(applySeats("red=user:hard"), "");
    AppController::resetToInitialValues();
}

}  // namespace
}  // namespace game::rules

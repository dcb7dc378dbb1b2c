/*
 * Checks the turn cycle step by step: a roll is evaluated into per-pawn eligibility, a finished
 * move hands out bonuses and decides who plays next, and the turn passes to the next seat in play.
 * The steps communicate through shared state, namely the two dice, the colour in turn, the double,
 * capture and home flags, and the table of blockade cells. Tests therefore set that state by hand
 * after opening the scene and call one step directly. Some effects are immediate and others arrive
 * after a delay, so several tests check just before and just after the moment a delay ends. The
 * blockade search is tested on a bare manager without a scene.
 */
#include "game/turns/GameManager.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/turns/TurnsScene.h"
#include "platform/components/Animator.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"

namespace game {
namespace {

using ::testing::IsSupersetOf;

// ------------------------------------------------------------------ blockade test

struct BlockageCase {
    const char* name;
    std::vector<int> slots;
    // The mover's cell, the last cell before the track starts again at 1, and the number of cells
    // to walk.
    int from, wrap, die;
    bool blocked;
};

// From 50 a 6 walks 51, 52, 1, 2, 3, 4, so blockades on 51 and 3 stop it and one on 5 does not.
// The mover's own cell is not part of the walk. The largest int must be turned down before it is
// added to a cell, since that sum would overflow.
TEST(GameManagerFindBlockage, ReachingOrPassingARegisteredBlockade) {
    const BlockageCase cases[] = {
        {"blockade ahead, landed on exactly", {20}, 17, 52, 3, true},
        {"blockade ahead, passed over", {20}, 17, 52, 6, true},
        {"blockade ahead, out of reach", {20}, 17, 52, 2, false},
        {"blockade behind, reached after the wrap", {3}, 50, 52, 6, true},
        {"blockade behind, short of it after the wrap", {5}, 50, 52, 6, false},
        {"blockade behind, no wrap", {3}, 30, 52, 6, false},
        {"the mover's own cell does not hold it up", {30}, 30, 52, 4, false},
        {"a blockade just before the wrap is passed by a wrapping move", {51}, 50, 52, 6, true},
        {"a die out of the race's range is no walk", {20}, 17, 52, 2147483647, false},
        {"free slots (0 or less) hold nothing", {0, -1, 0}, 17, 52, 6, false},
        {"any slot of the table counts", {0, 40, 20}, 17, 52, 3, true},
    };
    for (const BlockageCase& c : cases) {
        // The search needs nothing but its arguments and the table, so a manager outside any scene
        // is enough.
        GameManager manager;
        // The table is replaced whole and its length varies from one to three slots, so the search
        // has to follow the table's real size.
        manager.blockedIndexes = c.slots;
        EXPECT_EQ(manager.FindBlockage(c.from, c.wrap, c.die), c.blocked) << c.name;
    }
}

// ------------------------------------------------------------------ roll evaluation

class GameManagerTest : public TurnsScene {
protected:
    /// Which glows and which dice nodes are active, in turn order: "RB-- / -B--".
    std::string highlights() {
        std::string glows, dice;
        // The first entry spells out std::pair because the list's element type is deduced from it;
        // the plain braces after it could not supply one.
        for (auto [name, letter] : {std::pair{"Red", 'R'}, {"Blue", 'B'}, {"Yellow", 'Y'}, {"Green", 'G'}}) {
            glows += node(std::string(name) + "Glow")->activeSelf() ? letter : '-';
            dice += node(std::string("Dice/Dice") + name)->activeSelf() ? letter : '-';
        }
        return glows + " / " + dice;
    }
};

struct WrapCase {
    const char* name;
    PawnType colour;
    int cell, blockade, die;
    bool offered;
};

// Blue's 20 from 44 takes 8 steps to reach 52 and 12 more to reach 12, so it meets blockades on 12
// and 3 but stops short of 13. Yellow's 20 from 50 ends on 18 in the same way. Yellow's 10 from 20
// passes 26 and then leaves the track, so 27 is not on its way.
TEST_F(GameManagerTest, EveryColourIsHeldUpByTheBlockadesItsOwnWalkMeets) {
    // Blue, Yellow and Green wrap from 52 to 1 and turn home long after their index sums have
    // passed their last track cells: the walk, not the sum, says what a move passes.
    const WrapCase cases[] = {
        {"Blue's capture bonus from 44 wraps onto a blockade on 12", PawnType::Blue, 44, 12, 20, false},
        {"Blue's capture bonus from 44 wraps past a blockade on 3", PawnType::Blue, 44, 3, 20, false},
        {"Blue's capture bonus from 44 stops short of a blockade on 13", PawnType::Blue, 44, 13, 20, true},
        {"Yellow's capture bonus from 50 wraps onto a blockade on 18", PawnType::Yellow, 50, 18, 20, false},
        {"Yellow's home bonus from 20 passes a blockade on 26 before its turn", PawnType::Yellow, 20, 26, 10, false},
        {"Yellow's home bonus from 20 turns home before a blockade on 27", PawnType::Yellow, 20, 27, 10, true},
        {"Green's die from 50 wraps onto a blockade on 2", PawnType::Green, 50, 2, 4, false},
        {"Green's die from 37 turns home past nothing on 41", PawnType::Green, 37, 41, 6, true},
        {"Blue in its home column is never held up by the track", PawnType::Blue, 60, 1, 3, true},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // The evaluation looks at the pawns of the colour in turn, so this must match the pawn
        // being placed.
        CoinStatics::CurrentTurn = c.colour;
        place(c.colour, 0, c.cell);
        manager().blockedIndexes[0] = c.blockade;
        // Die 2 is 0, which counts as spent, so the answer shows in TakeInput alone. The 20 and 10
        // in the table are bonus values and the smaller ones are ordinary rolls.
        roll(c.die, 0);

        manager().TurnFlowDiceRolled();

        EXPECT_EQ(pawn(c.colour, 0).TakeInput, c.offered);
    }
}

struct EligibilityCase {
    const char* name;
    std::vector<int> redCells;  // the four Red pawns; 0: in the yard
    bool redBlockadeOfPawns01;  // pawns 0 and 1 (sharing a cell) are a blockade in slot 0
    std::vector<int> otherBlockades;  // cells held by blockades in slots 1, 2, ...
    int dieOne, dieTwo;
    // Copied to SixAlsoBringsCoinOut. In these rows it decides whether two dice adding up to five,
    // neither being a 5, bring a pawn out.
    bool sumBringsOut;
    const char* flags;  // expected, per pawn (see flagsOf)
    // What slot 0 holds after the evaluation. Evaluating a roll must not release a blockade; that
    // waits until one of its pawns moves.
    int slotZeroAfter;
};

// Exits come first: while a yard pawn can come out, pawns on the board are not offered a walk. On
// a double, a blockade that can move comes before everything else, and if it cannot, the other
// pawns get ordinary walks.
TEST_F(GameManagerTest, WhichPawnMayUseWhichDie) {
    // Red's final cell is 58, so from 55 a 6 is too far and a 2 is fine. With a blockade on 14, a
    // pawn on 10 may walk 3 but not 4 or 6. An exit by the sum 2 + 3 is flagged on die 1. A pair
    // on 20 with a double 4 reaches 24, which a blockade on 22 prevents, and a pair on 56 cannot
    // walk 3 because 59 lies beyond home.
    const EligibilityCase cases[] = {
        {"exit with 5 on die 1; the pawn on the board waits", {0, 0, 0, 10}, false, {}, 5, 3, true, "1- 1- 1- --", 0},
        {"exit with 5 on die 2", {0, 0, 0, 10}, false, {}, 3, 5, true, "-2 -2 -2 --", 0},
        {"exit on a sum of five, switch on", {0, 0, 0, 10}, false, {}, 2, 3, true, "1- 1- 1- --", 0},
        {"sum of five with the switch off: walks only", {0, 0, 0, 10}, false, {}, 2, 3, false, "-- -- -- 12", 0},
        {"a blockade on the start cell forbids exits", {2, 2, 0, 0}, true, {}, 5, 3, true, "12 12 -- --", 2},
        {"a foreign blockade on the start cell forbids exits too", {0, 0, 0, 10}, false, {2}, 5, 3, true,
         "-- -- -- 12", 0},
        {"no move beyond the final cell", {55, 0, 0, 0}, false, {}, 6, 2, true, "-2 -- -- --", 0},
        {"a die landing on a blockade is not offered", {10, 0, 0, 0}, false, {14}, 4, 3, true, "-2 -- -- --", 0},
        {"a die passing a blockade is not offered", {10, 0, 0, 0}, false, {14}, 6, 3, true, "-2 -- -- --", 0},
        {"in the home column no blockade on the track holds a pawn up", {55, 0, 0, 0}, false, {2}, 3, 1, true,
         "12 -- -- --", 0},
        {"a walk turning home passes the blockade before the turn", {50, 0, 0, 0}, false, {52}, 6, 1, true,
         "-2 -- -- --", 0},
        {"a walk onto the final cell does not pass a blockade either", {48, 0, 0, 0}, false, {50}, 10, 1, true,
         "-2 -- -- --", 0},
        {"dice out of any race's range are never offered", {10, 0, 0, 0}, false, {}, 2147483647, -2147483647 - 1,
         true, "-- -- -- --", 0},
        {"a spent die is not offered", {10, 0, 0, 0}, false, {}, 0, 3, true, "-2 -- -- --", 0},
        {"double: only the movable blockade, with die 2; its slot stays taken until one of them moves",
         {20, 20, 10, 0}, true, {}, 4, 4, true, "-2 -2 -- --", 20},
        {"double of fives with a movable blockade on the start cell: no third pawn exits onto it", {2, 2, 0, 0}, true,
         {}, 5, 5, true, "-2 -2 -- --", 2},
        {"double whose blockade is held up: ordinary walks", {20, 20, 10, 0}, true, {22}, 4, 4, true,
         "-- -- 12 --", 20},
        {"double with a blockade at home: ordinary walks, the home pair stays", {58, 58, 10, 0}, true, {}, 4, 4, true,
         "-- -- 12 --", 58},
        {"double with a blockade too close to home to walk: ordinary walks", {56, 56, 10, 0}, true, {}, 3, 3, true,
         "-- -- 12 --", 56},
    };
    for (const EligibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (int p = 0; p < 4; ++p) place(PawnType::Red, p, c.redCells[static_cast<std::size_t>(p)]);
        // The pawns are already on their cells here, so the blockade is formed where pawns 0 and 1
        // stand together.
        if (c.redBlockadeOfPawns01) formBlockade(PawnType::Red, 0, 1, 0);
        // Slot 0 is kept for Red's own pair, so the other blockades start at slot 1. They are bare
        // cell numbers with no pawns behind them.
        for (std::size_t b = 0; b < c.otherBlockades.size(); ++b) manager().blockedIndexes[b + 1] = c.otherBlockades[b];
        AppController::SixAlsoBringsCoinOut = c.sumBringsOut;
        roll(c.dieOne, c.dieTwo);

        manager().TurnFlowDiceRolled();

        EXPECT_EQ(flagsOf(PawnType::Red), c.flags);
        EXPECT_EQ(manager().blockedIndexes[0], c.slotZeroAfter);
        // The evaluation itself records whether the roll was a double; the check after a move
        // relies on this to grant the extra roll.
        EXPECT_EQ(AppController::sameDiceNumbers, c.dieOne == c.dieTwo);
    }
}

// With 3 and 4 the pawn on 10 can walk, while the yard pawns have neither a 5 nor a sum of five.
// The enabled animator is what tells the player which pawns can be picked.
TEST_F(GameManagerTest, AHumanSeatSeesTheSelectionCueOnEligiblePawnsOnly) {
    open();
    place(PawnType::Red, 0, 10);
    roll(3, 4);
    manager().TurnFlowDiceRolled();
    EXPECT_TRUE(pawn(PawnType::Red, 0).node()->get<platform::Animator>()->enabled());
    EXPECT_FALSE(pawn(PawnType::Red, 1).node()->get<platform::Animator>()->enabled());
}

// All four pawns are in the yard and a double 4 brings none of them out. The double must not earn
// another roll here, because the turn passes without a move. Checking at 0.9 s and 1.1 s brackets
// the one-second pause.
TEST_F(GameManagerTest, NothingToMovePassesTheTurnASecondLaterEvenAfterADouble) {
    open();
    roll(4, 4);
    manager().TurnFlowDiceRolled();
    runFor(0.9f);
    EXPECT_EQ(CoinStatics::CurrentTurn, PawnType::Red);
    runFor(0.2f);
    EXPECT_EQ(CoinStatics::CurrentTurn, PawnType::Blue);
}

TEST_F(GameManagerTest, ACpuSeatPlaysItsRollAtOnce) {
    open("red=cpu");
    roll(5, 3);
    manager().TurnFlowDiceRolled();
    int outOnStart = 0;
    // All four yard pawns are equal candidates for the 5 and one is picked at random, so the test
    // counts pawns on the start cell 2 instead of naming one.
    for (int p = 0; p < 4; ++p) outOnStart += pawn(PawnType::Red, p).CurrentTilePosition == 2;
    EXPECT_EQ(outOnStart, 1);
    EXPECT_EQ(AppController::DiceRandomNumber, 0);
    EXPECT_EQ(flagsOf(PawnType::Red), "-- -- -- --");
}

// ------------------------------------------------------------------ after a move

enum class Next { Evaluation, TurnPasses, HumanRollsAgain, CpuRollsAgain };

// The flags and dice as a finished move leaves them, followed by what the check after the move
// must turn them into.
struct AfterMoveCase {
    const char* name;
    bool captured, reachedHome, rolledDouble;
    int dieOne, dieTwo;
    PlayerState seat;
    int dieOneAfter, dieTwoAfter;
    Next next;
    std::vector<std::string> log;
};

// Dice and flags change during the call, and so does the start of an extra roll. Evaluating the
// dice again or passing the turn waits 0.3 s.
TEST_F(GameManagerTest, AfterAMoveBonusesAndWhoPlaysNext) {
    using PS = PlayerState;
    // A capture is worth 20 and a homecoming 10. The bonus goes into die 1 if that is spent and
    // otherwise into die 2, so an unused die is not overwritten: 2/0 after a homecoming becomes
    // 2/10. A bonus also means the turn goes on, even when both dice were spent.
    const AfterMoveCase cases[] = {
        {"capture with die 1 spent: die 1 holds 20", true, false, false, 0, 4, PS::User, 20, 4, Next::Evaluation,
         {"HasKilledCoin", "Dice Random Number first check"}},
        {"capture with die 2 spent: die 2 holds 20", true, false, false, 3, 0, PS::User, 3, 20, Next::Evaluation,
         {"HasKilledCoin", "Dice RandOm Number 2 Check"}},
        {"capture by the last die of a double", true, false, true, 0, 0, PS::User, 20, 0, Next::Evaluation,
         {"HasKilledCoin", "Dice Random Number first check"}},
        {"home with both dice spent: die 1 holds 10", false, true, false, 0, 0, PS::User, 10, 0, Next::Evaluation, {}},
        {"home with die 1 left: die 2 holds 10", false, true, false, 2, 0, PS::User, 2, 10, Next::Evaluation, {}},
        {"one die left", false, false, false, 0, 3, PS::User, 0, 3, Next::Evaluation, {}},
        {"both spent: the turn passes", false, false, false, 0, 0, PS::User, 0, 0, Next::TurnPasses, {}},
        {"both spent after a double: the human rolls again", false, false, true, 0, 0, PS::User, 0, 0,
         Next::HumanRollsAgain, {}},
        {"both spent after a double: the CPU rolls again", false, false, true, 0, 0, PS::Cpu, 0, 0,
         Next::CpuRollsAgain, {}},
    };
    for (const AfterMoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.seat == PS::Cpu ? "blue=cpu" : "");
        // Blue is in turn, its dice shown as the rotation leaves them.
        CoinStatics::CurrentTurn = PawnType::Blue;
        node("Dice/DiceBlue")->setActive(true);
        // From 30 Blue can walk every die or bonus in the table, so a later evaluation is sure to
        // set a flag and can be told apart from no evaluation.
        place(PawnType::Blue, 0, 30);
        AppController::isCoinKilled = c.captured;
        AppController::isReachedHome = c.reachedHome;
        AppController::sameDiceNumbers = c.rolledDouble;
        // Starts as false, so finding it true afterwards shows that the check made the dice ready
        // for the human's extra roll.
        AppController::isDiceReadyToRoll = false;
        roll(c.dieOne, c.dieTwo);

        manager().AfterMovementTurnCheck(pawn(PawnType::Blue, 0).node());

        EXPECT_EQ(AppController::DiceRandomNumber, c.dieOneAfter);
        EXPECT_EQ(AppController::DiceRandomNUmber2, c.dieTwoAfter);
        EXPECT_FALSE(AppController::isCoinKilled);
        EXPECT_FALSE(AppController::isReachedHome);
        EXPECT_THAT(platform::Log::takeCapturedLines(), IsSupersetOf(c.log));
        const auto* blueRoll = node("Dice/DiceBlue")->get<platform::Animator>();
        // The two kinds of extra roll are told apart here: a CPU's dice start rolling by
        // themselves, while a human's become ready and wait for a tap.
        EXPECT_EQ(blueRoll->stateName() == "roll", c.next == Next::CpuRollsAgain);
        EXPECT_EQ(AppController::isDiceReadyToRoll, c.next == Next::HumanRollsAgain);

        runFor(0.25f);
        EXPECT_EQ(flagsOf(PawnType::Blue), "-- -- -- --") << "nothing happens before 0.3 s";
        EXPECT_EQ(CoinStatics::CurrentTurn, PawnType::Blue);
        // Brings the total to 0.35 s, just past the delay. A CPU's extra roll is still running
        // then, so its flags are expected to be empty.
        runFor(0.1f);
        EXPECT_EQ(flagsOf(PawnType::Blue) != "-- -- -- --", c.next == Next::Evaluation);
        EXPECT_EQ(CoinStatics::CurrentTurn, c.next == Next::TurnPasses ? PawnType::Yellow : PawnType::Blue);
        // The double stays on record while its dice or a bonus are still being played, so the
        // extra roll is not lost. Once that roll is granted or the turn passes, the mark is gone.
        EXPECT_EQ(AppController::sameDiceNumbers, c.rolledDouble && c.next == Next::Evaluation);
    }
}

// ------------------------------------------------------------------ passing the turn

struct PassCase {
    const char* name;
    const char* seats;
    std::vector<PawnType> cleared;
    PawnType from, to;
    bool gameOver;
    const char* lit;
};

// The search moves on seat by seat, skipping empty seats and colours that are home, and must stop
// after one lap: with nobody left to play it would otherwise go round for good. It then ends on
// the starting colour with no dice shown.
TEST_F(GameManagerTest, TheNextSeatInPlayGetsTheTurnAndTheHighlights) {
    // The glow and the dice follow different rules. When Red passes over Blue to Yellow, Red's
    // dice go off, but the glow switched off is Blue's, the one just before Yellow, so Red and
    // Yellow both glow: "R-Y-".
    const PassCase cases[] = {
        {"Red passes to Blue", "", {}, PawnType::Red, PawnType::Blue, false, "-B-- / -B--"},
        {"Green passes to Red", "", {}, PawnType::Green, PawnType::Red, false, "R--- / R---"},
        {"an empty seat is skipped; only the colour before the new one loses its glow", "blue=none", {},
         PawnType::Red, PawnType::Yellow, false, "R-Y- / --Y-"},
        {"a colour with every pawn home is skipped", "", {PawnType::Blue}, PawnType::Red, PawnType::Yellow, false,
         "R-Y- / --Y-"},
        {"no seat in play: one lap round the table, then nothing", "red=none,blue=none,yellow=none,green=none", {},
         PawnType::Red, PawnType::Red, false, "R--- / ----"},
        {"every colour done: one lap, then nothing", "", {PawnType::Red, PawnType::Blue, PawnType::Yellow,
         PawnType::Green}, PawnType::Red, PawnType::Red, false, "R--- / ----"},
        {"after the game is over nobody gets the turn", "", {}, PawnType::Red, PawnType::Red, true, "R--- / R---"},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.seats);
        // Every pawn goes to its own final cell, which differs by colour. The test sets no cleared
        // flag, so the skipping has to come from where the pawns stand.
        for (PawnType colour : c.cleared)
            for (int p = 0; p < 4; ++p) place(colour, p, pawn(colour, p).FinalPosition);
        CoinStatics::CurrentTurn = c.from;
        AppController::IsGameOver = c.gameOver;
        // Both flags start opposite to what a normal pass leaves behind. After the game is over
        // they must keep these values, which shows that the call did nothing.
        AppController::sameDiceNumbers = true;
        AppController::isDiceReadyToRoll = false;

        manager().TurnUpdate();

        EXPECT_EQ(CoinStatics::CurrentTurn, c.to);
        EXPECT_EQ(highlights(), c.lit);
        EXPECT_EQ(AppController::isDiceReadyToRoll, !c.gameOver);
        EXPECT_EQ(AppController::sameDiceNumbers, c.gameOver);
    }
}

// No frame runs between the pass and the first checks, so the roll must start inside the call that
// switches the dice on. With style 1 the roll controller is also replaced, and the roll state has
// to survive that.
TEST_F(GameManagerTest, ACpuSeatRollsByItselfInTheFrameItsDiceComeOn) {
    for (int style : {0, 1}) {  // the scene's own dice style, and one that replaces the roll controller
        SCOPED_TRACE(style);
        LevelSelectionStatics::diceID = style;
        open("blue=cpu");
        manager().TurnUpdate();
        platform::Node& blue = *node("Dice/DiceBlue");
        EXPECT_EQ(blue.get<platform::Animator>()->stateName(), "roll");
        EXPECT_TRUE(blue.child(2)->get<platform::SpriteRenderer>()->enabled()) << "rolling sprites shown";
        EXPECT_FALSE(blue.child(0)->get<platform::SpriteRenderer>()->enabled()) << "faces hidden";
        // Long enough for the roll animation to end and draw its values, which sets hasClicked.
        runFor(0.7f);
        EXPECT_TRUE(blue.get<DiceAnimController>()->hasClicked) << "the roll has been drawn";
    }
}

// ------------------------------------------------------------------ match start

struct StartCase {
    const char* name;
    const char* seats;
    PawnType firstTurn;
    bool redRolling, redTappable;
};

// An empty Red seat is passed over before the first roll, leaving Blue in turn and Red's dice
// neither rolling nor open to taps. The dice count as ready in all three rows, even when the CPU
// has begun its roll.
TEST_F(GameManagerTest, MatchStart) {
    const StartCase cases[] = {
        {"human Red waits for a tap", "", PawnType::Red, false, true},
        {"CPU Red rolls by itself and its dice take no tap", "red=cpu", PawnType::Red, true, false},
        {"empty Red seat: Blue begins", "red=none", PawnType::Blue, false, false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // These values are static and outlive a scene, so they are filled with leftovers of a
        // finished match. A start that failed to reset one of them would carry it into the new
        // match.
        AppController::IsGameOver = AppController::isRedCleared = AppController::isBlueCleared = true;
        AppController::isGreenCleared = AppController::isYellowCleared = true;
        AppController::playersLeft = 2;
        AppController::MustKillAnOpponent = true;
        AppController::isDiceReadyToRoll = false;
        open(c.seats);
        EXPECT_EQ(CoinStatics::CurrentTurn, c.firstTurn);
        EXPECT_TRUE(AppController::isDiceReadyToRoll);
        EXPECT_FALSE(AppController::IsGameOver || AppController::isRedCleared || AppController::isBlueCleared ||
                     AppController::isGreenCleared || AppController::isYellowCleared);
        EXPECT_EQ(AppController::playersLeft, 0);
        EXPECT_FALSE(AppController::MustKillAnOpponent);
        platform::Node& red = *node("Dice/DiceRed");
        EXPECT_EQ(red.get<platform::Animator>()->stateName() == "roll", c.redRolling);
        // A CPU's dice lose their collider so that a tap cannot reach them; the ready flag alone
        // would not keep a tap out.
        EXPECT_EQ(red.get<platform::Collider2D>()->enabled(), c.redTappable);
    }
}

TEST_F(GameManagerTest, ATapOnTheCpuDiceNeverStartsASecondRoll) {
    open("red=cpu");
    // Lets the roll get well under way first. A restart would put its state time back near 0,
    // while an undisturbed roll is past 0.3 s one frame after the tap.
    runFor(0.3f);
    const platform::Animator& roll = *node("Dice/DiceRed")->get<platform::Animator>();
    ASSERT_EQ(roll.stateName(), "roll");
    tapOn(*node("Dice/DiceRed"));
    steps(1);
    EXPECT_GT(roll.stateTime(), 0.3f) << "the roll went on instead of starting again";
}

}  // namespace
}  // namespace game

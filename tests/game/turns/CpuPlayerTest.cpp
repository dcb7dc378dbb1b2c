/*
 * Drives the computer's choice of pawn and die through CreateAi and checks what it leaves behind.
 * The tests open a board, place pawns with their eligibility flags, set both dice and then let the
 * CPU decide. The outcome is read from the pawns' cells, from the two static dice, where the spent
 * one becomes 0, and from the log, where a capture or an exact homecoming leaves a line and a
 * random choice leaves neither.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/turns/GameManager.h"
#include "game/turns/TurnsScene.h"

namespace game {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class CpuPlayerTest : public TurnsScene {
protected:
    /// Puts a pawn on a cell with its eligibility: "12", "1-", "-2" or "--".
    void put(PawnType colour, int index, int cell, const std::string& flags = "--") {
        place(colour, index, cell);
        // TakeInput goes with die 1 and TakeInput2 with die 2. Both characters are read, so flags
        // has to hold two.
        pawn(colour, index).TakeInput = flags[0] == '1';
        pawn(colour, index).TakeInput2 = flags[1] == '2';
    }
    void decide(PawnType colour) { manager().CreateAi(board().coinsOf(colour)); }
};

struct Spot {
    PawnType colour;
    int index, cell;
    const char* flags;
};

// movedPawn is the pawn's own index, while the number that ends a capture line is its place among
// the candidates: with only Red's pawn 1 eligible, pawn 1 moves but the line ends in 0.
struct CpuCase {
    const char* name;
    PawnType turn;
    std::vector<Spot> spots;
    int dieOne, dieTwo;
    int movedPawn;  // of the colour in turn
    int dieUsed;
    const char* line;  // the decision's log line, or null when the choice was random
};

TEST_F(CpuPlayerTest, CaptureThenExactHomeThenChance) {
    using P = PawnType;
    // A landing cell is the pawn's cell plus the die. In the first row Red 0 reaches Green (10 + 3
    // = 13) and Red 1 reaches Blue (20 + 2 = 22), and the earlier pawn wins. In the wrap row
    // Blue's 51 + 4 = 55 is cell 3 on a lap of 52. Red is home on 58, so 55 + 3 and 56 + 2 are
    // both exact.
    const CpuCase cases[] = {
        {"the first capture in array order wins", P::Red,
         {{P::Red, 0, 10, "12"}, {P::Red, 1, 20, "12"}, {P::Green, 0, 13, "--"}, {P::Blue, 0, 22, "--"}}, 3, 2, 0, 1,
         "break Killed PLayer0"},
        {"a die-2 capture comes before a later pawn's die-1 capture", P::Red,
         {{P::Red, 0, 10, "12"}, {P::Red, 1, 20, "12"}, {P::Green, 0, 16, "--"}, {P::Blue, 0, 24, "--"}}, 4, 6, 0, 2,
         "break Killed PLayer0"},
        {"the list place counts candidates, not pawns", P::Red,
         {{P::Red, 1, 10, "12"}, {P::Green, 0, 16, "--"}}, 3, 6, 1, 2, "break Killed PLayer0"},
        {"only a die the pawn may use counts for a capture", P::Red,
         {{P::Red, 0, 10, "-2"}, {P::Red, 1, 30, "1-"}, {P::Green, 0, 13, "--"}, {P::Blue, 0, 33, "--"}}, 3, 4, 1, 1,
         "break Killed PLayer1"},
        {"an opponent on a safe cell is no target", P::Red, {{P::Red, 0, 7, "1-"}, {P::Green, 0, 10, "--"}}, 3, 4, 0, 1,
         nullptr},
        {"the landing test wraps at the end of the track", P::Blue, {{P::Blue, 0, 51, "1-"}, {P::Green, 0, 3, "--"}}, 4,
         1, 0, 1, "break Killed PLayer0"},
        {"an exact homecoming with die 2 beats a later one with die 1", P::Red,
         {{P::Red, 0, 55, "12"}, {P::Red, 1, 56, "12"}}, 2, 3, 0, 2, "Coming Home2"},
        {"an exact homecoming with die 1", P::Red, {{P::Red, 0, 20, "12"}, {P::Red, 1, 56, "12"}}, 2, 3, 1, 1,
         "Coming Home"},
        {"a lone yard candidate is brought out", P::Red, {{P::Red, 2, 0, "1-"}}, 5, 2, 2, 1, nullptr},
    };
    for (const CpuCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        CoinStatics::CurrentTurn = c.turn;
        for (const Spot& s : c.spots) put(s.colour, s.index, s.cell, s.flags);
        std::vector<int> before;
        for (int p = 0; p < 4; ++p) before.push_back(pawn(c.turn, p).CurrentTilePosition);
        roll(c.dieOne, c.dieTwo);

        decide(c.turn);

        // Exactly one pawn of the colour may have changed its cell, and it has to be the expected
        // one.
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(pawn(c.turn, p).CurrentTilePosition != before[static_cast<std::size_t>(p)], p == c.movedPawn)
                << "pawn " << p;
        // The spent die is cleared to 0 while the other keeps its value.
        EXPECT_EQ(AppController::DiceRandomNumber, c.dieUsed == 1 ? 0 : c.dieOne);
        EXPECT_EQ(AppController::DiceRandomNUmber2, c.dieUsed == 2 ? 0 : c.dieTwo);
        const std::vector<std::string> log = platform::Log::takeCapturedLines();
        if (c.line) {
            EXPECT_THAT(log, Contains(c.line));
        } else {
            EXPECT_THAT(log, Not(Contains(AnyOf(HasSubstr("break Killed PLayer"), HasSubstr("Coming Home")))));
        }
        EXPECT_EQ(flagsOf(c.turn), "-- -- -- --") << "the selection phase is over";
    }
}

struct HomeCase {
    const char* name;
    PawnType turn;
    int cell, blockade, dieOne;
};

// On a lap of 52 cells Blue's 44 + 20 = 64 comes out at 12 and Yellow's 50 + 20 = 70 at 18, the
// very cells blockaded here. Red's 48 + 10 = 58 is its home cell, with the blockade on 50 in
// between.
TEST_F(CpuPlayerTest, TheHomePassNeverWalksOverABlockade) {
    // Each pawn may use only die 2 (a 1); die 1 adds up to the final cell's index, but its walk
    // would pass a blockade, so the pawn does not take it "home": it walks its 1.
    const HomeCase cases[] = {
        {"Blue's bonus from 44 would wrap round to 12, not go home", PawnType::Blue, 44, 12, 20},
        {"Yellow's bonus from 50 would wrap round to 18, not go home", PawnType::Yellow, 50, 18, 20},
        {"Red's home bonus from 48 would pass the blockade on 50", PawnType::Red, 48, 50, 10},
    };
    for (const HomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        CoinStatics::CurrentTurn = c.turn;
        put(c.turn, 0, c.cell, "-2");
        manager().blockedIndexes[0] = c.blockade;
        roll(c.dieOne, 1);

        decide(c.turn);

        EXPECT_EQ(pawn(c.turn, 0).CurrentTilePosition, c.cell + 1);
        EXPECT_EQ(AppController::DiceRandomNumber, c.dieOne);
        EXPECT_THAT(platform::Log::takeCapturedLines(), Not(Contains(HasSubstr("Coming Home"))));
    }
}

TEST_F(CpuPlayerTest, TheHomePassWaitsForTheColoursFirstCaptureWhereTheRuleIsPlayed) {
    // Red on 56 with an exact 2 home on die 1; die 2 (a 1) is the only other move. Before Red has
    // captured the home pass does not count the 2; once it has, it does.
    for (const bool captured : {false, true}) {
        SCOPED_TRACE(captured ? "after a capture" : "before any capture");
        open();
        AppController::CaptureBeforeHome = true;
        CoinStatics::CurrentTurn = PawnType::Red;
        put(PawnType::Red, 0, 56, "12");
        // The capture is recorded pawn by pawn, so all four are set to stand for the whole colour.
        for (int p = 0; p < 4; ++p) pawn(PawnType::Red, p).hasKilledOpponent = captured;
        roll(2, 1);

        decide(PawnType::Red);

        const std::vector<std::string> log = platform::Log::takeCapturedLines();
        if (captured) {
            EXPECT_THAT(log, Contains("Coming Home"));
            EXPECT_EQ(AppController::DiceRandomNumber, 0);
        } else {
            EXPECT_THAT(log, Not(Contains(HasSubstr("Coming Home"))));
        }
        // The setting is static and outlives this test's scene, so it is put back by hand.
        AppController::CaptureBeforeHome = false;
    }
}

TEST_F(CpuPlayerTest, APawnThatMayUseEitherDieTakesEachAboutHalfOfTheTime) {
    open();
    // At even odds the standard deviation is sqrt(400 * 1/2 * 1/2) = 10, so four of them give the
    // bounds 160 and 240.
    constexpr int kRolls = 400;
    int dieOneChosen = 0;
    for (int n = 0; n < kRolls; ++n) {
        // A decision moves the pawn and clears its flags, so both are set again before each roll.
        put(PawnType::Red, 0, 20, "12");
        roll(3, 4);
        decide(PawnType::Red);
        dieOneChosen += AppController::DiceRandomNumber == 0;
        // The comparison fails both when neither die was spent and when both were.
        ASSERT_NE(AppController::DiceRandomNumber == 0, AppController::DiceRandomNUmber2 == 0) << "one die per call";
    }
    // Four standard deviations either side of 200.
    EXPECT_GT(dieOneChosen, 160);
    EXPECT_LT(dieOneChosen, 240);
}

}  // namespace
}  // namespace game

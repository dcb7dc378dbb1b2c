// The drive commands that arrange a match as a player would reach it: `roll` and `place`.

#include "app/launch/MatchCommands.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "game/state/Seats.h"
#include "support/DriveHarness.h"

namespace {

using ::testing::HasSubstr;

/// Four people at the table, the game scene after its first frame: Red is in turn.
class MatchCommandsTest : public support::DriveHarness {
protected:
    MatchCommandsTest() : DriveHarness(support::gameSceneDir()) {}

    void SetUp() override {
        DriveHarness::SetUp();
        game::AppController::resetToInitialValues();
        ASSERT_EQ(game::applySeats("red=user,blue=user,yellow=user,green=user"), "");
        openSession();
        expectOk("load 3");
        expectOk("frames 1");
    }

    std::string error(const std::string& line) {
        const nlohmann::json answer = ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        return answer.value("error", "");
    }

    /// Red, in turn, rolls the pair arranged and taps its dice: the roll reaches the turn manager.
    void redRollsArranged(int one, int two) {
        expectOk("roll " + std::to_string(one) + " " + std::to_string(two));
        expectOk("tap DiceRed");
        expectOk("wait 1.1");
        EXPECT_EQ(value("AppController.DiceRandomNumber"), one);
        EXPECT_EQ(value("AppController.DiceRandomNUmber2"), two);
    }
};

TEST_F(MatchCommandsTest, ARolledPairShowsOnTheDiceAndReachesTheTurnManager) {
    expectOk("place RedCoin1 6");
    redRollsArranged(4, 2);
    // The turn manager has evaluated it: the pawn on the board may walk either die.
    EXPECT_EQ(value("RedCoin1:Coin.TakeInput"), true);
    EXPECT_EQ(value("RedCoin1:Coin.TakeInput2"), true);
}

TEST_F(MatchCommandsTest, ACpuSeatRollsTheArrangedPairToo) {
    // A session of its own: the pictures the first one's table chose went with its engine.
    game::AppController::resetToInitialValues();
    ASSERT_EQ(game::applySeats("red=cpu"), "");
    openSession();
    expectOk("load 3");
    expectOk("frames 1");  // the turn manager's first frame gives Red the turn
    expectOk("roll 5 5");
    expectOk("wait 1.5");
    EXPECT_EQ(value("DiceView.RedRolls"), 1);
    EXPECT_EQ(value("DiceView.RedFaces"), nlohmann::json({0, 0, 0, 0, 2, 0}));
}

TEST_F(MatchCommandsTest, BeforeTheFirstFrameNoSeatIsInTurnSoNoRollIsArranged) {
    game::AppController::resetToInitialValues();
    ASSERT_EQ(game::applySeats("red=user,blue=user"), "");
    openSession();
    expectOk("load 3");
    EXPECT_THAT(error("roll 4 2"), HasSubstr("the match has not begun: run a frame first"));
    expectOk("frames 1");
    redRollsArranged(4, 2);
}

TEST_F(MatchCommandsTest, APlacedPawnStandsOnItsCellAsAWalkLeavesIt) {
    expectOk("place RedCoin1 6");
    EXPECT_EQ(value("RedCoin1:Coin.CurrentTilePosition"), 6);
    EXPECT_EQ(value("RedCoin1:Coin.TempCurrentTile"), 6);
    EXPECT_EQ(value("RedCoin1:Coin.obj"), "Board/Tiles/6");
    EXPECT_EQ(value("RedCoin1.localPosition"), value("Board/Tiles/6.localPosition"));
    EXPECT_EQ(value("RedCoin1:Coin.isOnFinalPath"), false);

    // Yellow's home column is 65 to 70.
    expectOk("place YellowCoin0 68");
    EXPECT_EQ(value("YellowCoin0:Coin.isOnFinalPath"), true);
}

TEST_F(MatchCommandsTest, TheSecondPawnOfAColourOnACellFormsABlockade) {
    expectOk("place BlueCoin0 13");
    EXPECT_EQ(value("GameManager:GameManager.blockedIndexes")[0], 0);
    expectOk("place BlueCoin1 13");
    EXPECT_EQ(value("GameManager:GameManager.blockedIndexes")[0], 13);
    EXPECT_EQ(value("BlueCoin0:Coin.isPathBlocker"), true);
    EXPECT_EQ(value("BlueCoin0:Coin.otherPathBlocker"), "Board/BlueCoin1");
    EXPECT_EQ(value("BlueCoin1:Coin.otherPathBlocker"), "Board/BlueCoin0");
    // Another colour on the same cell is no partner.
    expectOk("place RedCoin0 13");
    EXPECT_EQ(value("GameManager:GameManager.blockedIndexes")[1], 0);
}

TEST_F(MatchCommandsTest, WhatCannotBeArrangedIsAnErrorAndChangesNothing) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"roll 0 3", "a die shows 1 to 6, not 0"},
        {"roll 3 7", "a die shows 1 to 6, not 7"},
        {"roll three 3", "roll: D1 must be a whole number"},
        {"roll 3", "usage: roll D1 D2"},
        {"place RedCoin1", "usage: place PAWN CELL"},
        {"place RedCoin1 0", "not 0"},
        {"place RedCoin1 59", "not 59"},  // Blue's home column
        {"place BlueCoin1 53", "not 53"},  // Red's
        {"place RedCoin1 x", "place: CELL must be a whole number"},
        {"place GameManager 6", "is no pawn"},
        {"place NoSuchPawn 6", "NoSuchPawn"},
    };
    const nlohmann::json yardCell = value("RedCoin1:Coin.CurrentTilePosition");
    for (const Case& c : cases) EXPECT_THAT(error(c.line), HasSubstr(c.says)) << c.line;
    EXPECT_EQ(value("RedCoin1:Coin.CurrentTilePosition"), yardCell);
    EXPECT_EQ(value("GameManager:GameManager.blockedIndexes")[0], 0);
}

TEST_F(MatchCommandsTest, OutsideAMatchNothingIsArranged) {
    expectOk("load 1");
    expectOk("frames 1");
    EXPECT_THAT(error("roll 3 4"), HasSubstr("no match is on"));
}

}  // namespace

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/board/BoardTest.h"
#include "game/board/gameOverScript.h"
#include "platform/prefs/PrefStore.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using BoardWinCheckTest = BoardTest;

struct Seats {
    PlayerState red, blue, yellow, green;
};

void seat(const Seats& s) {
    UserSelectionStatics::RedPlayerState = s.red;
    UserSelectionStatics::BluePlayerState = s.blue;
    UserSelectionStatics::YellowPlayerState = s.yellow;
    UserSelectionStatics::GreenPlayerState = s.green;
}

constexpr auto U = PlayerState::User;
constexpr auto C = PlayerState::Cpu;
constexpr auto N = PlayerState::None;

TEST_F(BoardWinCheckTest, AClearedColourEndsTheMatchOnlyWhenTooFewPlayersOrNoHumansRemain) {
    struct Case {
        const char* name;
        Seats seats;
        int players;
        std::vector<PawnType> clearedBefore;
        PawnType arriving;
        bool gameOver;
        const char* prefix;
    };
    const Case cases[] = {
        {"two colours: the first to clear ends it", {U, U, N, N}, 2, {}, PawnType::Red, true, "R : "},
        {"one human, three CPUs: the human clears first", {U, C, C, C}, 4, {}, PawnType::Red, true, "R : "},
        {"one human, three CPUs: a CPU clears first", {U, C, C, C}, 4, {}, PawnType::Blue, false, "B : "},
        {"one human, three CPUs: the third clear ends it",
         {U, C, C, C},
         4,
         {PawnType::Blue, PawnType::Yellow},
         PawnType::Green,
         true,
         "G : "},
        {"two humans, two CPUs: the first human clears", {U, U, C, C}, 4, {}, PawnType::Red, false, "R : "},
        {"two humans, two CPUs: the second human ends it",
         {U, U, C, C},
         4,
         {PawnType::Red},
         PawnType::Blue,
         true,
         "B : "},
        {"an empty seat is no human", {C, C, C, N}, 3, {}, PawnType::Red, true, "R : "},
        {"the last human of four clears", {C, C, U, C}, 4, {}, PawnType::Yellow, true, "Y : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProcess();
        seat(c.seats);
        loadBoard();
        AppController::numberOfPlayers = c.players;
        for (PawnType done : c.clearedBefore) {
            if (done == PawnType::Red) AppController::isRedCleared = true;
            if (done == PawnType::Blue) AppController::isBlueCleared = true;
            if (done == PawnType::Yellow) AppController::isYellowCleared = true;
            if (done == PawnType::Green) AppController::isGreenCleared = true;
        }
        AppController::playersLeft = static_cast<int>(c.clearedBefore.size());
        const std::string colour = colourName(c.arriving);
        for (int i = 0; i < 4; ++i) {
            Coin& p = pawn(colour + "Coin" + std::to_string(i));
            p.CurrentTilePosition = p.FinalPosition;
        }
        Coin& arriving = pawn(colour + "Coin3");
        switch (c.arriving) {
            case PawnType::Red:
                arriving.CheckGameWinner_RedPawn();
                break;
            case PawnType::Blue:
                arriving.CheckGameWinner_BluePawn();
                break;
            case PawnType::Yellow:
                arriving.CheckGameWinner_YellowPawn();
                break;
            case PawnType::Green:
                arriving.CheckGameWinner_GreenPawn();
                break;
        }

        const int left = static_cast<int>(c.clearedBefore.size()) + 1;
        const std::string prefix = c.prefix;
        std::vector<std::string> expectedLines = {prefix + "NumberOfPlayer :" + std::to_string(c.players),
                                                  prefix + "Player left : " + std::to_string(left)};
        // Only the Yellow check says so when it ends the match for want of humans.
        if (c.arriving == PawnType::Yellow && c.gameOver) expectedLines.push_back("inner win call");
        EXPECT_EQ(platform::Log::takeCapturedLines(), expectedLines);
        EXPECT_EQ(AppController::playersLeft, left);
        EXPECT_EQ(AppController::IsGameOver, c.gameOver);
        EXPECT_EQ(node("GameOverDialogue")->activeSelf(), c.gameOver);
        EXPECT_EQ(node(colour + "Wins")->activeSelf(), !c.gameOver);
        const bool cleared[] = {AppController::isGreenCleared, AppController::isYellowCleared,
                                AppController::isRedCleared, AppController::isBlueCleared};
        EXPECT_TRUE(cleared[static_cast<int>(c.arriving)]);
    }
}

TEST_F(BoardWinCheckTest, AColourWithPawnsStillOnTheWayIsNotCleared) {
    loadBoard();
    AppController::numberOfPlayers = 2;
    for (int i = 0; i < 3; ++i) pawn("RedCoin" + std::to_string(i)).CurrentTilePosition = 11;
    pawn("RedCoin3").CurrentTilePosition = 10;
    pawn("RedCoin0").CheckGameWinner_RedPawn();
    EXPECT_FALSE(AppController::isRedCleared);
    EXPECT_EQ(AppController::playersLeft, 0);
    EXPECT_FALSE(AppController::IsGameOver);
    EXPECT_THAT(platform::Log::takeCapturedLines(), IsEmpty());
}

TEST_F(BoardWinCheckTest, TheLastPawnWalkingHomeRunsTheWinCheck) {
    seat({U, U, N, N});
    loadBoard();
    AppController::numberOfPlayers = 2;
    CoinStatics::CurrentTurn = PawnType::Blue;
    for (int i = 0; i < 3; ++i) pawn("BlueCoin" + std::to_string(i)).CurrentTilePosition = 14;
    Coin& last = pawn("BlueCoin3");
    standOn(last, 13);
    last.isOnFinalPath = true;
    last.Movement(1);
    walkToTheEnd(last);
    EXPECT_TRUE(AppController::isBlueCleared);
    EXPECT_TRUE(AppController::IsGameOver);
    EXPECT_TRUE(node("GameOverDialogue")->activeSelf());
}

using BoardGameOverTest = BoardTest;

TEST_F(BoardGameOverTest, EveryThirdGameOverOpensTheRatePromptUntilThePlayerHasRated) {
    struct Case {
        int isRated;  // -1: never stored
        std::vector<bool> promptAfterEachOpening;
        int counterAfter;
    };
    const Case cases[] = {
        {-1, {false, false, true, false, false, true, false}, 1},
        {0, {false, false, true}, 0},
        {1, {false, false, false, false}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isRated);
        freshProcess();
        loadBoard();
        if (c.isRated >= 0) engine_->prefs().setInt("IsRated", c.isRated);
        platform::Node& dialog = *node("GameOverDialogue");
        platform::Node& prompt = *node("RateDialogue");
        std::vector<bool> shown;
        for (std::size_t opening = 0; opening < c.promptAfterEachOpening.size(); ++opening) {
            prompt.setActive(false);
            dialog.setActive(true);
            shown.push_back(prompt.activeSelf());
            dialog.setActive(false);
        }
        EXPECT_EQ(shown, c.promptAfterEachOpening);
        EXPECT_EQ(gameOverScript::CounterState, c.counterAfter);
    }
}

}  // namespace
}  // namespace game::test

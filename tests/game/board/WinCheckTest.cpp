/*
 * Checks what happens when a colour brings its pawns home and when the game-over dialogue opens.
 * The win-check tests seat players and set the player count in statics, place pawns on a loaded
 * board, trigger the check directly or through a real walk, then read back flags, log lines and
 * active nodes. The last test opens and closes the dialogue repeatedly and records when the rate
 * prompt comes up with it. Since the state is static and outlives a board, each table case calls
 * freshProcess() before it sets anything up.
 */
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

// Filled by position in the order Red, Blue, Yellow, Green, so {C, C, U, C} puts the only human on
// Yellow.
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

/// The colours cleared so far, in the order Red, Blue, Yellow, Green: "RB--".
std::string clearedColours() {
    // The empty std::string has to come first: adding two chars would sum their codes as an int
    // instead of joining them.
    return std::string() + (AppController::isRedCleared ? 'R' : '-') +
           (AppController::isBlueCleared ? 'B' : '-') + (AppController::isYellowCleared ? 'Y' : '-') +
           (AppController::isGreenCleared ? 'G' : '-');
}

// Sets the flag alone. No pawn moves and playersLeft stays as it was, so the caller has to bring
// that count into step itself.
void clearBefore(PawnType colour) {
    switch (colour) {
        case PawnType::Red:
            AppController::isRedCleared = true;
            break;
        case PawnType::Blue:
            AppController::isBlueCleared = true;
            break;
        case PawnType::Yellow:
            AppController::isYellowCleared = true;
            break;
        case PawnType::Green:
            AppController::isGreenCleared = true;
            break;
    }
}

// Each colour has its own check method, and the case picks it by enum. Returning the call from a
// void function compiles only while those methods return void too.
void runWinCheck(Coin& arriving, PawnType colour) {
    switch (colour) {
        case PawnType::Red:
            return arriving.CheckGameWinner_RedPawn();
        case PawnType::Blue:
            return arriving.CheckGameWinner_BluePawn();
        case PawnType::Yellow:
            return arriving.CheckGameWinner_YellowPawn();
        case PawnType::Green:
            return arriving.CheckGameWinner_GreenPawn();
    }
}

// A clear ends the match in two ways: one uncleared colour is left, or no User seat is left
// uncleared. With seats {U, C, C, C}, Red clearing leaves only CPUs and ends it at once; Blue
// clearing leaves the human and two CPUs, so play goes on; Green clearing third leaves one colour
// of four and ends it although the human is still playing.
TEST_F(BoardWinCheckTest, AClearedColourEndsTheMatchOnlyWhenTooFewPlayersOrNoHumansRemain) {
    struct Case {
        const char* name;
        Seats seats;
        int players;
        std::vector<PawnType> clearedBefore;
        PawnType arriving;
        bool gameOver;
        std::vector<std::string> log;
        // Counts upwards: it holds how many colours have cleared, not how many still play. Two
        // cleared before Green give 2, and Green's own clear makes it 3.
        int playersLeft;
        const char* clearedAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"two colours: the first to clear ends it",
         {U, U, N, N}, 2, {}, PawnType::Red, true,
         {"R : NumberOfPlayer :2", "R : Player left : 1"}, 1, "R---"},
        {"one human, three CPUs: the human clears first",
         {U, C, C, C}, 4, {}, PawnType::Red, true,
         {"R : NumberOfPlayer :4", "R : Player left : 1"}, 1, "R---"},
        {"one human, three CPUs: a CPU clears first",
         {U, C, C, C}, 4, {}, PawnType::Blue, false,
         {"B : NumberOfPlayer :4", "B : Player left : 1"}, 1, "-B--"},
        {"one human, three CPUs: the third clear ends it",
         {U, C, C, C}, 4, {PawnType::Blue, PawnType::Yellow}, PawnType::Green, true,
         {"G : NumberOfPlayer :4", "G : Player left : 3"}, 3, "-BYG"},
        {"two humans, two CPUs: the first human clears",
         {U, U, C, C}, 4, {}, PawnType::Red, false,
         {"R : NumberOfPlayer :4", "R : Player left : 1"}, 1, "R---"},
        {"two humans, two CPUs: the second human ends it",
         {U, U, C, C}, 4, {PawnType::Red}, PawnType::Blue, true,
         {"B : NumberOfPlayer :4", "B : Player left : 2"}, 2, "RB--"},
        {"an empty seat is no human",
         {C, C, C, N}, 3, {}, PawnType::Red, true,
         {"R : NumberOfPlayer :3", "R : Player left : 1"}, 1, "R---"},
        // Only the Yellow check says so when it ends the match for want of humans.
        {"the last human of four clears",
         {C, C, U, C}, 4, {}, PawnType::Yellow, true,
         {"Y : NumberOfPlayer :4", "Y : Player left : 1", "inner win call"}, 1, "--Y-"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cleared flags must not carry over between cases: the second case ends with "R---"
        // while the third expects "-B--", and clearBefore() can only set flags.
        freshProcess();
        seat(c.seats);
        loadBoard();
        AppController::numberOfPlayers = c.players;
        for (PawnType done : c.clearedBefore) clearBefore(done);
        // The check adds the arriving colour to this count, so it has to start at the number of
        // flags set just above.
        AppController::playersLeft = static_cast<int>(c.clearedBefore.size());
        const std::string colour = colourName(c.arriving);
        // All four pawns of the arriving colour go home, since a single one still on its way would
        // keep the colour from clearing.
        for (int i = 0; i < 4; ++i) {
            Coin& p = pawn(colour + "Coin" + std::to_string(i));
            p.CurrentTilePosition = p.FinalPosition;
        }
        runWinCheck(pawn(colour + "Coin3"), c.arriving);

        // Compared as a whole list, so an extra line fails as well as a missing or reordered one.
        EXPECT_EQ(platform::Log::takeCapturedLines(), c.log);
        EXPECT_EQ(AppController::playersLeft, c.playersLeft);
        EXPECT_EQ(AppController::IsGameOver, c.gameOver);
        EXPECT_EQ(node("GameOverDialogue")->activeSelf(), c.gameOver);
        // The colour's own banner and the game-over dialogue exclude each other: the banner shows
        // only while the match goes on.
        EXPECT_EQ(node(colour + "Wins")->activeSelf(), !c.gameOver);
        EXPECT_EQ(clearedColours(), c.clearedAfter);
    }
}

TEST_F(BoardWinCheckTest, AColourWithPawnsStillOnTheWayIsNotCleared) {
    loadBoard();
    AppController::numberOfPlayers = 2;
    for (int i = 0; i < 3; ++i) pawn("RedCoin" + std::to_string(i)).CurrentTilePosition = 11;
    pawn("RedCoin3").CurrentTilePosition = 10;
    // Called on RedCoin0 although RedCoin3 is the pawn lagging behind at 10, so the answer must
    // not rest on the calling pawn alone. The empty log below also shows that the two lines of a
    // clear are not written for a refused one.
    pawn("RedCoin0").CheckGameWinner_RedPawn();
    EXPECT_FALSE(AppController::isRedCleared);
    EXPECT_EQ(AppController::playersLeft, 0);
    EXPECT_FALSE(AppController::IsGameOver);
    EXPECT_THAT(platform::Log::takeCapturedLines(), IsEmpty());
}

// Never calls the check itself: the flags can only come from the pawn's arrival. Three Blue pawns
// stand on 14 and the last goes from 13 by one step to 14. With two players, that first clear is
// enough to end the match.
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

// The counter rises with each opening; at three it brings up the prompt and returns to 0, unless
// IsRated is 1. Seven openings without a stored value prompt at the third and sixth and leave 1. A
// player who has rated gets no reset either, so four openings leave 4.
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
        // For -1 the key is left unwritten, which keeps a missing key apart from a stored 0; both
        // must lead to the prompt.
        if (c.isRated >= 0) engine_->prefs().setInt("IsRated", c.isRated);
        platform::Node& dialog = *node("GameOverDialogue");
        platform::Node& prompt = *node("RateDialogue");
        std::vector<bool> shown;
        for (std::size_t opening = 0; opening < c.promptAfterEachOpening.size(); ++opening) {
            // Hidden before each opening, so that what is read afterwards comes from this opening
            // and not from an earlier one. The dialogue is closed at the end of the round because
            // only a change from inactive to active counts as an opening.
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

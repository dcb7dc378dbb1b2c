// The whole road a player takes with the mouse, through the drive protocol with taps and presses
// only: menu → set-up (two players, a man against the computer, golden dice, the second board) →
// the match played to its end → game over → home → set-up again, which starts from the first style
// of each row, and home from there. The menu is a one-button stand-in (tests/fixtures/setup); set-up and match are the
// game's own scenes.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "support/DriveHarness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kMaxRounds = 40000;  // a match takes a few thousand; more means it is stuck

class SetupFlowTest : public support::DriveHarness {
protected:
    SetupFlowTest() : DriveHarness(support::gameSceneDir()) {}

    void SetUp() override {
        DriveHarness::SetUp();
        game::AppController::resetToInitialValues();
        fs::copy_file(support::fixtureDir("setup") / "1-menu.json", scenes_.path() / "1-menu.json");
        for (const char* scene : {"2-setup.json", "3-game.json"})
            fs::copy_file(support::gameSceneDir() / scene, scenes_.path() / scene);
        openSession(scenes_.path());
    }

    int sceneIndex() { return expectOk("scene")["index"].get<int>(); }

    /// Waits out a faded scene change.
    void waitForScene(int index) {
        for (int frame = 0; frame < 180 && sceneIndex() != index; ++frame) expectOk("frames 1");
        ASSERT_EQ(sceneIndex(), index);
    }

    /// One look at the match as Green's player: roll when the dice wait, move a pawn when one may.
    void playGreen() {
        if (value("Coin.CurrentTurn") != "Green") return;
        if (value("AppController.isDiceReadyToRoll") == true && value("Dice/DiceGreen.active") == true) {
            expectOk("tap Dice/DiceGreen");
            return;
        }
        for (int i = 0; i < 4; ++i) {
            const std::string pawn = "GreenCoin" + std::to_string(i);
            if (value(pawn + ":Coin.TakeInput") == true || value(pawn + ":Coin.TakeInput2") == true) {
                expectOk("tap " + pawn);
                pressDieOfOpenPopup();
                return;
            }
        }
    }

    /// The tap opens the popup of the pawn on top, which may be a partner on the same cell.
    void pressDieOfOpenPopup() {
        for (int i = 0; i < 4; ++i) {
            const std::string pawn = "GreenCoin" + std::to_string(i);
            if (value("Board/" + pawn + "/Popup.active") != true) continue;
            const char* button = value(pawn + ":Coin.TakeInput") == true ? "Dice1Button" : "Dice2Button";
            expectOk("press Board/" + pawn + "/Popup/" + button);
            return;
        }
    }

private:
    support::TempDir scenes_;
};

TEST_F(SetupFlowTest, MenuSetUpMatchGameOverHomeAndSetUpAgain) {
    expectOk("seed 5");
    expectOk("load 1");
    expectOk("frames 1");
    expectOk("tap Play");
    waitForScene(2);

    expectOk("frames 1");
    expectOk("press Screen/PlayersRow/Buttons/Players2");
    expectOk("frames 1");
    expectOk("tap DropdownDialog/Pieces/GreenRow");
    expectOk("press DropdownDialog/OK");
    expectOk("press Screen/DiceRow/Buttons/Dice2");
    expectOk("press Screen/BoardRow/Buttons/Board1");
    expectOk("tap Screen/Rules/RuleSafeCells/Switch/SafeCells");
    expectOk("tap Screen/PawnsRow/Buttons/Pawns3");
    // Every choice lives in the match record, for the process only: the store holds nothing but
    // the mark that a screen with a back key has started.
    EXPECT_EQ(expectOk("prefs")["values"], (json{{"FirstBootUp", {{"type", "int"}, {"value", 1}}}}));
    expectOk("tap Screen/Play");
    waitForScene(3);
    EXPECT_EQ(value("UserSelection.GreenPlayerState"), "User");
    EXPECT_EQ(value("UserSelection.BluePlayerState"), "Cpu");
    EXPECT_EQ(value("UserSelection.RedPlayerState"), "None");
    EXPECT_EQ(value("AppController.numberOfPlayers"), 2);
    EXPECT_EQ(value("Dice/DiceBlue/Face1.sprite"), "dice/golden-1");
    EXPECT_EQ(value("Board.sprite"), "board/wood");

    int rounds = 0;
    for (; rounds < kMaxRounds && value("AppController.IsGameOver") != true; ++rounds) {
        playGreen();
        expectOk("frames 6");
    }
    ASSERT_LT(rounds, kMaxRounds) << "the match never ended";
    expectOk("wait 1");
    ASSERT_EQ(value("Dialogs/GameOverDialogue.active"), true);
    EXPECT_EQ(value("AppController.playersLeft"), 1);

    expectOk("tap Dialogs/GameOverDialogue/Panel/Home");
    waitForScene(1);
    expectOk("frames 1");
    expectOk("tap Play");
    waitForScene(2);
    expectOk("frames 1");
    EXPECT_EQ(value("LevelSelection.diceID"), 0);
    EXPECT_EQ(value("LevelSelection.boardID"), 0);
    EXPECT_EQ(value("LevelSelection.tokenID"), 0);
    EXPECT_EQ(value("Screen/DiceRow/Buttons/Dice0/DiceRing.active"), true);

    // The set-up screen's own way home marks the menu as reached from a screen, not the splash.
    EXPECT_EQ(value("AppController.notFromSplash"), false);
    expectOk("tap Screen/Home");
    EXPECT_EQ(value("AppController.notFromSplash"), true);
    waitForScene(1);
}

}  // namespace

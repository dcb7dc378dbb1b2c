// The whole road a player takes with the mouse, through the drive protocol with taps and presses
// only: menu → set-up (two players, a man against the computer, golden dice, the second board) →
// the match played to its end → game over → home → set-up again, which starts from the first style
// of each row, and home from there. The menu is a one-button stand-in (tests/fixtures/setup); set-up and match are the
// game's own scenes.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "platform/drive/DriveSession.h"
#include "support/EngineHarness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kMaxRounds = 40000;  // a match takes a few thousand; more means it is stuck

class SetupFlowTest : public support::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        game::AppController::resetToInitialValues();
        fs::copy_file(support::fixtureDir("setup") / "1-menu.json", scenes_.path() / "1-menu.json");
        for (const char* scene : {"2-setup.json", "3-game.json"})
            fs::copy_file(support::gameSceneDir() / scene, scenes_.path() / scene);
        start(scenes_.path());
        session_ = std::make_unique<platform::DriveSession>(*engine_, &noRenderer);
    }
    void TearDown() override {
        session_.reset();
        EngineHarness::TearDown();
    }

    json ok(const std::string& line) {
        json answer = session_->handle(line);
        EXPECT_EQ(answer["ok"], true) << line << "\n  -> " << answer.dump();
        return answer;
    }
    json get(const std::string& expr) { return ok("get " + expr)["value"]; }
    int sceneIndex() { return ok("scene")["index"].get<int>(); }

    /// Waits out a faded scene change.
    void waitForScene(int index) {
        for (int frame = 0; frame < 180 && sceneIndex() != index; ++frame) ok("frames 1");
        ASSERT_EQ(sceneIndex(), index);
    }

    /// One look at the match as Green's player: roll when the dice wait, move a pawn when one may.
    void playGreen() {
        if (get("Coin.CurrentTurn") != "Green") return;
        if (get("AppController.isDiceReadyToRoll") == true && get("Dice/DiceGreen.active") == true) {
            ok("tap Dice/DiceGreen");
            return;
        }
        for (int i = 0; i < 4; ++i) {
            const std::string pawn = "GreenCoin" + std::to_string(i);
            if (get(pawn + ":Coin.TakeInput") == true || get(pawn + ":Coin.TakeInput2") == true) {
                ok("tap " + pawn);
                pressDieOfOpenPopup();
                return;
            }
        }
    }

    /// The tap opens the popup of the pawn on top, which may be a partner on the same cell.
    void pressDieOfOpenPopup() {
        for (int i = 0; i < 4; ++i) {
            const std::string pawn = "GreenCoin" + std::to_string(i);
            if (get("Board/" + pawn + "/Popup.active") != true) continue;
            const char* button = get(pawn + ":Coin.TakeInput") == true ? "Dice1Button" : "Dice2Button";
            ok("press Board/" + pawn + "/Popup/" + button);
            return;
        }
    }

    std::unique_ptr<platform::DriveSession> session_;

private:
    static bool noRenderer(platform::Engine&, const std::string&, std::string& error) {
        error = "no renderer in this test";
        return false;
    }
    support::TempDir scenes_;
};

TEST_F(SetupFlowTest, MenuSetUpMatchGameOverHomeAndSetUpAgain) {
    ok("seed 5");
    ok("load 1");
    ok("frames 1");
    ok("tap Play");
    waitForScene(2);

    ok("frames 1");
    ok("press Screen/PlayersRow/Buttons/Players2");
    ok("frames 1");
    ok("tap DropdownDialog/Pieces/GreenRow");
    ok("press DropdownDialog/OK");
    ok("press Screen/DiceRow/Buttons/Dice2");
    ok("press Screen/BoardRow/Buttons/Board1");
    ok("tap Screen/Rules/RuleSafeCells/Switch/SafeCells");
    ok("tap Screen/PawnsRow/Buttons/Pawns3");
    // Every choice lives in the match record, for the process only: the store holds nothing but
    // the mark that a screen with a back key has started.
    EXPECT_EQ(ok("prefs")["values"], (json{{"FirstBootUp", {{"type", "int"}, {"value", 1}}}}));
    ok("tap Screen/Play");
    waitForScene(3);
    EXPECT_EQ(get("UserSelection.GreenPlayerState"), "User");
    EXPECT_EQ(get("UserSelection.BluePlayerState"), "Cpu");
    EXPECT_EQ(get("UserSelection.RedPlayerState"), "None");
    EXPECT_EQ(get("AppController.numberOfPlayers"), 2);
    EXPECT_EQ(get("Dice/DiceBlue/Face1.sprite"), "dice/golden-1");
    EXPECT_EQ(get("Board.sprite"), "board/wood");

    int rounds = 0;
    for (; rounds < kMaxRounds && get("AppController.IsGameOver") != true; ++rounds) {
        playGreen();
        ok("frames 6");
    }
    ASSERT_LT(rounds, kMaxRounds) << "the match never ended";
    ok("wait 1");
    ASSERT_EQ(get("Dialogs/GameOverDialogue.active"), true);
    EXPECT_EQ(get("AppController.playersLeft"), 1);

    ok("tap Dialogs/GameOverDialogue/Panel/Home");
    waitForScene(1);
    ok("frames 1");
    ok("tap Play");
    waitForScene(2);
    ok("frames 1");
    EXPECT_EQ(get("LevelSelection.diceID"), 0);
    EXPECT_EQ(get("LevelSelection.boardID"), 0);
    EXPECT_EQ(get("LevelSelection.tokenID"), 0);
    EXPECT_EQ(get("Screen/DiceRow/Buttons/Dice0/DiceRing.active"), true);

    // The set-up screen's own way home marks the menu as reached from a screen, not the splash.
    EXPECT_EQ(get("AppController.notFromSplash"), false);
    ok("tap Screen/Home");
    EXPECT_EQ(get("AppController.notFromSplash"), true);
    waitForScene(1);
}

}  // namespace

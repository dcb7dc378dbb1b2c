#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/state/MatchState.h"
#include "game/state/Seats.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace game {
namespace {

/// The game scene itself, every seat played by the computer.
class GameManagerMatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppController::resetToInitialValues();
        platform::Log::setEchoToStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "dt-match-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot create a folder from " << pattern;
        prefsDir_ = pattern;
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(prefsDir_);
        platform::Log::setEchoToStderr(true);
    }

    void openGameScene() {
        engine_ = std::make_unique<platform::Engine>(platform::Engine::Options{
            .assetRoots = {DT_SOURCE_ASSETS, DT_BUILD_ASSETS},
            .sceneDir = std::filesystem::path(DT_SOURCE_ASSETS) / "scenes",
            .prefsDir = prefsDir_});
        engine_->loadScene(3);
    }

    /// Where every pawn stands and what the dice hold, for a failure message.
    std::string situation() {
        std::ostringstream out;
        out << "turn " << colourName(CoinStatics::CurrentTurn) << ", dice " << AppController::DiceRandomNumber << "/"
            << AppController::DiceRandomNUmber2 << ", pawns";
        auto* board = engine_->find("ViewController")->get<ViewController>();
        for (PawnType colour : {PawnType::Red, PawnType::Blue, PawnType::Yellow, PawnType::Green}) {
            out << " " << colourName(colour) << ":";
            for (const platform::NodeRef& p : board->coinsOf(colour)) out << " " << coinOn(p)->CurrentTilePosition;
        }
        return out.str();
    }

    std::unique_ptr<platform::Engine> engine_;
    std::filesystem::path prefsDir_;
};

TEST_F(GameManagerMatchTest, FourCpuSeatsPlayTheMatchToItsEnd) {
    // Whole matches with different dice: a roll, move or turn change that never ends stops the match.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        AppController::resetToInitialValues();
        ASSERT_EQ(applySeats("red=cpu,blue=cpu,yellow=cpu,green=cpu"), "");
        platform::Random::seed(seed);
        openGameScene();
        constexpr int kFrameLimit = 60 * 60 * 60;  // an hour of play at 60 frames a second
        int frame = 0;
        while (!AppController::IsGameOver && frame < kFrameLimit) {
            engine_->step(1 / 60.f);
            ++frame;
        }
        EXPECT_TRUE(AppController::IsGameOver) << situation();
        platform::Log::takeCapturedLines();
    }
}

}  // namespace
}  // namespace game

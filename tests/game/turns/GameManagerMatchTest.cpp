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
#include "support/EngineHarness.h"

namespace game {
namespace {

/// The game scene itself, every seat played by the computer.
class GameManagerMatchTest : public support::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        AppController::resetToInitialValues();
    }

    void openGameScene() {
        start();
        load(3);
    }

    /// Where every pawn stands and what the dice hold, for a failure message.
    std::string situation() {
        std::ostringstream out;
        out << "turn " << colourName(CoinStatics::CurrentTurn) << ", dice " << AppController::DiceRandomNumber
            << "/" << AppController::DiceRandomNUmber2 << ", pawns";
        auto* board = engine_->find("ViewController")->get<ViewController>();
        for (PawnType colour : {PawnType::Red, PawnType::Blue, PawnType::Yellow, PawnType::Green}) {
            out << " " << colourName(colour) << ":";
            for (const platform::NodeRef& p : board->coinsOf(colour))
                out << " " << coinOn(p)->CurrentTilePosition;
        }
        return out.str();
    }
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

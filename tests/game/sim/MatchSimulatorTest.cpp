// The simulator's checks look closely only at what a frame changed: a fault planted in one frame of
// a real match, in any of the things they watch, must still be reported from that frame.

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/sim/MatchSimulator.h"
#include "game/state/MatchState.h"
#include "game/state/Partner.h"
#include "game/turns/GameManager.h"
#include "platform/core/DataFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

/// Plants one fault in the match it rides along with, in its `atFrame`-th update.
class Saboteur : public platform::Behaviour {
public:
    std::string fault;
    int atFrame = 0;

    static void describe(platform::Describer<Saboteur>& d) {
        d.field("fault", &Saboteur::fault);
        d.field("atFrame", &Saboteur::atFrame);
    }
    void update() override {
        if (++frames_ != atFrame) return;
        platform::Engine& engine = node()->engine();
        if (fault == "die") AppController::DiceRandomNUmber2 = 9;
        if (fault == "off the path") standingPawn(engine)->CurrentTilePosition = 999;
        if (fault == "blockade slot") engine.findAny(kTurnManagerNode)->get<GameManager>()->blockedIndexes.at(0) = 3;
    }

private:
    static Coin* standingPawn(platform::Engine& engine) {
        for (const auto& ref : engine.findAny(kBoardNode)->get<ViewController>()->RedCoins)
            if (Coin* c = ref->get<Coin>(); c && !c->CanMove) return c;
        return nullptr;
    }
    int frames_ = 0;
};
DT_REGISTER_CLASS(Saboteur);

class MatchSimulatorChecks : public support::EngineHarness {
protected:
    /// The game scene with a saboteur beside it, in a folder of its own.
    MatchReport playWith(const std::string& fault, int atFrame) {
        platform::json scene = platform::readJsonFile(support::gameSceneDir() / "3-game.json");
        scene["nodes"].push_back({{"name", "Saboteur"},
                                  {"components",
                                   {{{"class", "Saboteur"}, {"fields", {{"fault", fault}, {"atFrame", atFrame}}}}}}});
        std::ofstream(scenes_.path() / "3-game.json") << scene.dump();
        MatchSimulator simulator(start(scenes_.path()), {});
        return simulator.play(7);
    }
    support::TempDir scenes_;
};

TEST_F(MatchSimulatorChecks, AFaultPlantedInOneFrameIsReportedFromThatFrame) {
    const struct {
        const char* fault;
        const char* reported;
    } cases[] = {
        {"die", "a die holds 9"},
        {"off the path", "stands on 999"},
        {"blockade slot", "blockade slot 0 holds 3"},
    };
    const MatchReport clean = playWith("", 0);
    ASSERT_EQ(clean.violation, "");
    for (const auto& c : cases) {
        for (int atFrame : {40, 400, 1500}) {
            const MatchReport r = playWith(c.fault, atFrame);
            EXPECT_NE(r.violation.find(c.reported), std::string::npos)
                << c.fault << " at update " << atFrame << ": " << r.violation;
            EXPECT_EQ(r.frames, atFrame) << c.fault << " at update " << atFrame;
        }
    }
}

}  // namespace
}  // namespace game

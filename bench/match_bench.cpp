// Speed of the game scene headless: one frame mid-match, one whole four-CPU match on the fast
// clock, and loading the scene. docs/performance.md records the figures.

#include <benchmark/benchmark.h>

#include "app/launch/Launch.h"
#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/sim/MatchSimulator.h"
#include "game/state/MatchState.h"
#include "game/state/SceneIndex.h"
#include "game/state/Seats.h"
#include "platform/components/Installation.h"
#include "platform/core/Engine.h"
#include "platform/services/RecordingServices.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace {

using game::kGameScene;

/// A headless engine on the game's own scenes, with the log kept quiet.
struct QuietEngine {
    launch::PrefsFolder prefs{""};
    platform::Engine engine{launch::gameEngineOptions("", prefs.path(), 720, 1280)};
    QuietEngine() {
        platform::Log::setEchoToStderr(false);
        platform::Log::setCaptureLimit(0);
        engine.recording().setRecording(false);
        platform::installComponents(engine);
    }
};

void startFourCpuMatch(platform::Engine& engine) {
    game::AppController::resetToInitialValues();
    game::applySeats("red=cpu,blue=cpu,yellow=cpu,green=cpu");
    platform::Random::seed(7);
    engine.loadScene(kGameScene);
}

/// Puts all sixteen pawns on the track, four cells apart, so every frame has the whole board to
/// look after.
void spreadPawnsOverTheTrack(platform::Engine& engine) {
    auto* board = engine.findAny("ViewController")->get<game::ViewController>();
    platform::Node* tiles = engine.resolvePath("Board/Tiles");
    int cell = 3;
    for (auto* pawns : {&board->RedCoins, &board->BlueCoins, &board->YellowCoins, &board->GreenCoins})
        for (const auto& ref : *pawns) {
            auto* coin = ref->get<game::Coin>();
            coin->CurrentTilePosition = coin->TempCurrentTile = cell;
            if (platform::Node* tile = tiles->findChild(std::to_string(cell)))
                ref->setLocalPosition(tile->localPosition());
            cell += 3;
        }
}

void BM_GameSceneFrameMidMatch(benchmark::State& state) {
    QuietEngine q;
    startFourCpuMatch(q.engine);
    q.engine.step(1.0f / 60.0f);
    spreadPawnsOverTheTrack(q.engine);
    for (auto _ : state) q.engine.step(1.0f / 60.0f);
}
BENCHMARK(BM_GameSceneFrameMidMatch);

void BM_WholeFourCpuMatchFastClock(benchmark::State& state) {
    QuietEngine q;
    game::MatchSimulator simulator(q.engine, {});
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(simulator.play(seed++));
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeFourCpuMatchFastClock)->Unit(benchmark::kMillisecond);

void BM_LoadGameScene(benchmark::State& state) {
    QuietEngine q;
    q.engine.loadScene(kGameScene);  // the first load reads and checks the file; later ones copy it
    for (auto _ : state) q.engine.loadScene(kGameScene);
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMicrosecond);

}  // namespace

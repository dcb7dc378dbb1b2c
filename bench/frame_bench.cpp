// Speed of a drawn frame: the draw list of a screen and its software rendering into a picture of
// the phone's size, without PNG encoding, as the window draws every frame after the first (the
// sprite and text caches already filled). docs/performance.md records the figures.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "app/launch/Launch.h"
#include "game/state/MatchState.h"
#include "game/state/SceneIndex.h"
#include "game/state/Seats.h"
#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/backend/sdl/NextScreen.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/components/DrawPass.h"
#include "platform/components/Installation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/render/DrawList.h"
#include "platform/services/RecordingServices.h"

namespace {

using game::kGameScene;
using game::kMenuScene;
using game::kSetupScene;
// Game time a four-CPU match is played for before its frame is drawn: pawns out on the track,
// dice in play, plates and glows lit.
constexpr double kMidMatchSeconds = 240;

/// An engine of the game's own scenes at one screen size, drawn by the software renderer into a
/// picture of that size.
struct SoftwareScreen {
    launch::PrefsFolder prefs{""};
    platform::Engine engine;
    platform::sdl::TtfGuard ttf;
    platform::sdl::SurfacePtr surface;
    platform::sdl::RendererPtr renderer;

    SoftwareScreen(int width, int height)
        : engine(launch::gameEngineOptions("", prefs.path(), width, height)),
          surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {
        platform::Log::setEchoToStderr(false);
        platform::Log::setCaptureLimit(0);
        engine.recording().setRecording(false);
        platform::installComponents(engine);
    }
};

/// Plays a seeded four-CPU match on the fast clock until it is `seconds` of game time old.
void playMatchFor(platform::Engine& engine, double seconds) {
    game::AppController::resetToInitialValues();
    game::applySeats("red=cpu,blue=cpu,yellow=cpu,green=cpu");
    platform::Random::seed(7);
    engine.loadScene(kGameScene);
    const double start = engine.time();
    while (engine.time() - start < seconds && !game::AppController::IsGameOver) {
        const double next = engine.timeToNextEvent();
        engine.step(next > 0 && next < 0.25 ? static_cast<float>(next) : 0.25f);
    }
}

/// Frames as the window draws them, the game going on at 60 frames a second between them: the draw
/// list, then every item into the picture. The engine's step is left out of the time; the slowest
/// frame is a counter of its own (the frames that draw the still layers again, at a turn change).
void drawFrames(benchmark::State& state, SoftwareScreen& screen) {
    platform::sdl::DrawListRenderer drawer(screen.renderer.get(), screen.engine.assets());
    platform::DrawList list;
    platform::buildDrawList(screen.engine, list);
    drawer.render(list);  // the first frame rasterises the pictures and text it shows
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.engine.step(1.0f / 60.0f);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        platform::buildDrawList(screen.engine, list);
        drawer.render(list);
        SDL_RenderFlush(screen.renderer.get());
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["slowest_ms"] = slowest;
}

void BM_DrawGameSceneMidMatch(benchmark::State& state) {
    SoftwareScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    playMatchFor(screen.engine, kMidMatchSeconds);
    drawFrames(state, screen);
}
BENCHMARK(BM_DrawGameSceneMidMatch)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_DrawMenu(benchmark::State& state) {
    SoftwareScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!screen.engine.hasScene(kMenuScene)) {
        state.SkipWithError("the menu (scene 1) is not in this build's scenes yet");
        return;
    }
    screen.engine.loadScene(kMenuScene);
    for (int i = 0; i < 120; ++i) screen.engine.step(1.0f / 60.0f);  // past the menu's opening animations
    drawFrames(state, screen);
}
BENCHMARK(BM_DrawMenu)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

/// Wall time of whole frames as the window makes them: the step, the draw list and the drawing,
/// and, as the window does, a frame begun no sooner than 1/60 s after the one before (so what the
/// renderer's workers do between frames has the time it has in the window).
class FrameClock {
public:
    explicit FrameClock(SoftwareScreen& screen)
        : screen_(screen), drawer_(screen.renderer.get(), screen.engine.assets()) {}

    /// One frame; `duringStep` runs as if within its step (a button press handled there).
    double frame(const std::function<void()>& duringStep = {}) {
        std::this_thread::sleep_until(due_);
        const auto start = std::chrono::steady_clock::now();
        due_ = start + kFramePeriod;
        if (duringStep) duringStep();
        screen_.engine.step(1.0f / 60.0f);
        stepMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        platform::buildDrawList(screen_.engine, list_);
        drawer_.render(list_);
        nextScreen_.follow(screen_.engine, drawer_, list_);
        SDL_RenderFlush(screen_.renderer.get());
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    /// The engine's part of the last frame (a scene switch is in it).
    double lastStepMs() const { return stepMs_; }

private:
    static constexpr std::chrono::microseconds kFramePeriod{16667};
    SoftwareScreen& screen_;
    std::chrono::steady_clock::time_point due_ = std::chrono::steady_clock::now();
    double stepMs_ = 0;
    platform::sdl::DrawListRenderer drawer_;
    platform::sdl::NextScreen nextScreen_;
    platform::DrawList list_;
};

/// A faded screen change from a match to the set-up screen (the one the game-over buttons make),
/// the first in the process: the set-up scene is read from its file and its pictures rasterised on
/// the way (under the cover, by the renderer's workers). Each iteration is one whole change, from
/// the press that starts the fade to a second after the new screen came; the counters are the
/// longest frame, and the frame that switches to the new scene with the engine's part of it (the
/// rest is drawing the new screen).
void BM_FadedLoadFromTheMatch(benchmark::State& state) {
    double longest = 0, switchFrame = 0, switchStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SoftwareScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        playMatchFor(screen.engine, 20);
        FrameClock clock(screen);
        // The window has drawn the match for a while: by its second frame the still layers are
        // kept in the backdrop.
        clock.frame();
        clock.frame();
        platform::Node* fade = screen.engine.findAny("FadePanel");
        if (!fade) {
            state.SkipWithError("the game scene has no FadePanel");
            return;
        }
        state.ResumeTiming();
        std::function<void()> press = [fade] { fade->sendMessage("LoadLevel", kSetupScene); };
        for (int after = -1; after < 60;) {
            const int before = screen.engine.currentSceneIndex();
            const double ms = clock.frame(std::exchange(press, nullptr));
            longest = std::max(longest, ms);
            if (before != kSetupScene && screen.engine.currentSceneIndex() == kSetupScene) switchFrame = ms, switchStep = clock.lastStepMs(), after = 0;
            if (after >= 0) ++after;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["switch_frame_ms"] = switchFrame;
    state.counters["switch_step_ms"] = switchStep;
}
BENCHMARK(BM_FadedLoadFromTheMatch)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

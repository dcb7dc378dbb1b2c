#include "platform/backend/sdl/WindowFrames.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/backend/sdl/MixerAudio.h"
#include "platform/components/DrawPass.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/FrameChange.h"

namespace platform::sdl {
namespace {

// A stall (a dragged window, a breakpoint) is not a leap in game time; nor is a wait longer than
// this between two frames: a still screen is stepped at least this often, so what the game
// counts by frames or polls in its every-frame steps goes on, and one step never moves the clock
// on by more than twice this (below the engine's own limit).
constexpr double kMaxFrameSeconds = 0.1;
constexpr int kDefaultFrameRate = 60;
// A picture's or label's older sizes go once a newer one has been shown this long instead: the
// sizes a dialog passed through as it grew in (a glow's pulse comes back to each of its own
// sooner).
constexpr double kOutgrownSeconds = 3.0;
// A window nobody can see is stepped (with its clocks held) this often: the desktop's reminder is
// timed by the machine's clock, read each frame.
constexpr double kHiddenWakeSeconds = 1.0;

bool drawableSize(SDL_Renderer* renderer, int& width, int& height) {
    return SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

/// Follows the game's screen-sleep setting: -1 keeps the screen awake, anything else leaves it to
/// the system.
void followScreenSleep(int sleepTimeout, int& applied) {
    if (sleepTimeout == applied) return;
    applied = sleepTimeout;
    if (sleepTimeout == -1)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

/// Hands the memory freed since back to the system: the C library keeps freed blocks of pictures
/// for later (its threshold for giving large blocks back grows with each one freed).
void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

FramePacer::FramePacer()
    : frequency_(SDL_GetPerformanceFrequency()), last_(SDL_GetPerformanceCounter()), due_(last_) {}

float FramePacer::tick(double slept) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    return static_cast<float>(std::min(seconds, slept + kMaxFrameSeconds));
}

void FramePacer::waitForNextFrame(int framesPerSecond) {
    const Uint64 period =
        frequency_ / static_cast<Uint64>(framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate);
    due_ += period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now >= due_) {
        if (now - due_ > period) due_ = now;  // far behind: start afresh rather than rush to catch up
        return;
    }
    SDL_Delay(static_cast<Uint32>((due_ - now) * 1000 / frequency_));
}

WindowFrames::WindowFrames(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, MixerAudio* mixer)
    : engine_(engine),
      window_(window),
      renderer_(renderer),
      mixer_(mixer),
      drawsInPart_(isSoftware(renderer)),
      drawer_(renderer, engine.assets()),
      screenSleep_(INT_MIN) {}

void WindowFrames::followWindowSize() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (!drawableSize(renderer_, dw, dh)) return;
    SDL_GetWindowSize(window_, &ww, &wh);
    input_.setSizes(ww, wh, dw, dh);
    if (dw != engine_.screenWidth() || dh != engine_.screenHeight()) engine_.setScreenSize(dw, dh);
}

bool WindowFrames::runFrame() {
    followWindowSize();
    pumpEvents(input_);
    if (input_.quitRequested() || engine_.services().system().quitRequested()) return false;
    for (bool paused : input_.takePauseChanges()) engine_.reportAppPaused(paused);
    engine_.setInput(input_.takeFrame());
    if (mixer_) mixer_->finishOpening();
    const bool wasHidden = std::exchange(hidden_, input_.hidden());
    // Out of sight the game is paused as on a phone in the background: its clocks hold (the time
    // away included), and the frame only hands on the pause and lets the services look at the time.
    const float elapsed = pacer_.tick(std::exchange(slept_, 0.0));
    engine_.step(hidden_ || wasHidden ? 0.0f : elapsed);
    // A screen that cannot be shown would leave the player on the last one for ever.
    if (std::optional<DataError> error = engine_.takeSceneError()) throw *error;
    if (engine_.services().system().quitRequested()) return false;
    followScreenSleep(engine_.sleepTimeout, screenSleep_);
    presentedLast_ = !hidden_ && present();
    forgetOutgrownSizes();
    return true;
}

bool WindowFrames::present() {
    buildDrawList(engine_, next_);
    FrameChange change = frameChange(shown_, next_);
    if (input_.takeRedrawWhole() || (change.kind == FrameChange::Kind::Area && !drawsInPart_))
        change = {FrameChange::Kind::Whole, {0, 0, next_.screenWidth, next_.screenHeight}};
    if (change.kind == FrameChange::Kind::None) {
        drawer_.adoptPreparedPictures();  // the next screen's pictures come on all the same
        nextScreen_.follow(engine_, drawer_, next_);
        return false;
    }
    if (change.kind == FrameChange::Kind::Area)
        change.area = drawer_.render(next_, change.area);
    else
        drawer_.render(next_);
    nextScreen_.follow(engine_, drawer_, next_);
    if (change.kind == FrameChange::Kind::Area) {
        SDL_RenderFlush(renderer_);
        const SDL_Rect area{change.area.x, change.area.y, change.area.w, change.area.h};
        SDL_UpdateWindowSurfaceRects(window_, &area, 1);
    } else {
        SDL_RenderPresent(renderer_);
    }
    std::swap(shown_, next_);
    // The launch benchmark times the way from process start to this line.
    if (presents_++ == 0) Log::line("Window: first frame shown");
    return true;
}

void WindowFrames::forgetOutgrownSizes() {
    const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    if (now < nextSweep_) return;
    nextSweep_ = now + 1;
    if (drawer_.forgetOutgrownSizes(kOutgrownSeconds) > 0) releaseFreedMemory();
}

double WindowFrames::idleSeconds() {
    if (hidden_) return kHiddenWakeSeconds;
    if (presentedLast_ || engine_.wantsNextFrame() || drawer_.preparing()) return 0;
    return std::clamp(engine_.timeToNextEvent(), 0.0, kMaxFrameSeconds);
}

bool WindowFrames::waitForNextFrame() {
    const double idle = idleSeconds();
    if (idle <= 0) {
        pacer_.waitForNextFrame(engine_.targetFrameRate);
        return false;
    }
    // SDL wakes on the first event without taking it from the queue: the next frame handles it.
    slept_ = idle;
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(idle * 1000))) == 1;
}

}  // namespace platform::sdl

// The desktop's frame loop (the program's own, paced by sleeping until the next frame is due),
// and its drive protocol, which comes on standard input.
#include <algorithm>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/WindowFrames.h"
#include "platform/core/Engine.h"

namespace platform::sdl {
namespace {

constexpr int kDefaultFrameRate = 60;

/// Real elapsed time per frame, and a sleep (never a spin) until the next frame is due.
class FramePacer {
public:
    FramePacer()
        : frequency_(SDL_GetPerformanceFrequency()), last_(SDL_GetPerformanceCounter()), due_(last_) {}

    /// Seconds since the previous call, at most kMaxFrameSeconds.
    float tick() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last_) / static_cast<double>(frequency_);
        last_ = now;
        return std::min(static_cast<float>(seconds), kMaxFrameSeconds);
    }

    /// With vsync the present has usually waited already and this returns at once; without it (or
    /// with a lower target than the display's rate) it sleeps the rest of the frame.
    void waitForNextFrame(int framesPerSecond) {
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

private:
    Uint64 frequency_, last_, due_;
};

}  // namespace

void runFrameLoop(Engine& engine, std::unique_ptr<OpenWindow> window) {
    FramePacer pacer;
    while (window->frames->step(pacer.tick())) pacer.waitForNextFrame(engine.targetFrameRate);
    engine.reportAppQuit();
}

bool answerPageLines(LineAnswerer) { return false; }

}  // namespace platform::sdl

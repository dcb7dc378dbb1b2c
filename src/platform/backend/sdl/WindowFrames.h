#pragma once

#include <climits>
#include <memory>
#include <optional>

#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/backend/sdl/EventTranslator.h"
#include "platform/backend/sdl/MixerAudio.h"
#include "platform/backend/sdl/NextScreen.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlServices.h"
#include "platform/render/DrawList.h"

namespace platform {
class AudioOut;
class Engine;
}

namespace platform::sdl {

/// A stall (a dragged window, a breakpoint, a page hidden) is not a leap in game time.
constexpr float kMaxFrameSeconds = 0.1f;

/// Follows the game's screen-sleep setting: -1 keeps the screen awake, anything else leaves it to
/// the system.
class ScreenSleep {
public:
    void follow(int sleepTimeout);

private:
    int applied_ = INT_MIN;
};

/// One frame of the window, whatever runs the frames (the desktop's own loop, the browser's
/// animation frames): events in, one engine step, the frame drawn and shown. Sounds reach the
/// speakers from the frame the mixer is open in.
class WindowFrames {
public:
    WindowFrames(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, MixerAudio* mixer);

    /// Runs one frame of `seconds` of real time. False once the player closed the window or the
    /// game quit: no frame is drawn then, and none should follow.
    bool step(float seconds);

    /// The app goes to the background (true) or comes back, told by the platform outside the
    /// window's own events (a browser's page hidden).
    void setBackground(bool background) { input_.setPaused(background); }

private:
    Engine& engine_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    MixerAudio* mixer_;
    DrawListRenderer drawer_;
    EventTranslator input_;
    ScreenSleep screenSleep_;
    DrawList frame_;
    NextScreen nextScreen_;
    bool shown_ = false;
};

/// Hands the window's sound and services to the engine, and takes them back when the window
/// goes: the engine outlives the window and must not call into a closed mixer.
class EngineHookup {
public:
    EngineHookup(Engine& engine, AudioOut* audio);
    ~EngineHookup();
    EngineHookup(const EngineHookup&) = delete;
    EngineHookup& operator=(const EngineHookup&) = delete;

private:
    Engine& engine_;
    AudioOut* previousAudio_;
    Services* previousServices_;
    SdlServices services_;
};

/// Everything an open window's frames run on, in the order it is made (and taken down in the
/// other): a loop that runs on after the function that opened the window returns (the browser's)
/// keeps it.
struct OpenWindow {
    SubsystemGuard video{SDL_INIT_VIDEO | SDL_INIT_EVENTS};
    TtfGuard ttf;
    WindowPtr window;
    RendererPtr renderer;
    std::unique_ptr<MixerAudio> mixer;
    std::optional<EngineHookup> hookup;
    std::optional<WindowFrames> frames;
};

/// The engine's screen is the window's drawable area (more pixels than window coordinates on a
/// high-DPI screen). False while there is none, as when minimised.
bool drawableSize(SDL_Renderer* renderer, int& width, int& height);

/// Runs the window's frames until the game ends, then tells the engine the app quits and closes
/// the window. On the desktop in a loop of its own, paced to the game's frame rate; in a browser on
/// the page's animation frames, and this never returns.
void runFrameLoop(Engine& engine, std::unique_ptr<OpenWindow> window);

}  // namespace platform::sdl

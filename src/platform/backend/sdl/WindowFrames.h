#pragma once

#include <cstdint>

#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/backend/sdl/EventTranslator.h"
#include "platform/backend/sdl/NextScreen.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/render/DrawList.h"

namespace platform {
class Engine;
}

namespace platform::sdl {

class MixerAudio;

/// Real elapsed time per frame, and a sleep (never a spin) until the next frame is due.
class FramePacer {
public:
    FramePacer();
    /// Seconds since the previous call: at most `slept` (a wait the loop chose) plus the most
    /// one frame may take (a stall, such as a dragged window, is not a leap in game time).
    float tick(double slept = 0);
    /// With vsync the present has usually waited already and this returns at once; without it (or
    /// with a lower target than the display's rate) it sleeps the rest of the frame.
    void waitForNextFrame(int framesPerSecond);

private:
    Uint64 frequency_, last_, due_;
};

/// The window's frames, one at a time: events in, one engine step, and the frame drawn and
/// presented only where it differs from the one on the screen. Between frames the loop waits:
/// for the next frame while anything moves, else for the next event or the next thing the game
/// has waiting (a delayed call, a routine, an animation event), so a still screen costs next to
/// nothing. A window that cannot be seen (minimised, hidden, a phone's app in the background)
/// draws nothing and holds the game's clocks.
///
/// A loop that blocks calls `runFrame` and `waitForNextFrame` in turn; a loop driven from outside
/// (a browser's animation frames) calls `runFrame` when `wantsFrame` says so.
class WindowFrames {
public:
    /// The window's renderer and the mixer (may be null) outlive this.
    WindowFrames(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, MixerAudio* mixer);

    /// One frame. False once the player closed the window or the game asked to quit.
    bool runFrame();
    /// Waits until the next frame is due: the frame rate's next tick while the screen changes,
    /// otherwise the first event or what the game has waiting, whichever comes first. True when
    /// an event ended the wait.
    bool waitForNextFrame();
    /// The longest the loop may wait before the next frame, in seconds: 0 while anything moves or
    /// the frame just presented may be followed by another change; otherwise until what the game
    /// has waiting, at most a tenth of a second; a second while the window cannot be seen.
    double idleSeconds();
    /// Whether a frame is due after `sinceLastFrame` seconds without events (a loop called on
    /// every display refresh skips the others).
    bool wantsFrame(double sinceLastFrame) { return sinceLastFrame >= idleSeconds(); }

    /// Frames presented so far (partly or whole).
    std::int64_t presents() const { return presents_; }
    /// Whether the last frame presented anything.
    bool presentedLast() const { return presentedLast_; }

private:
    void followWindowSize();
    /// Draws and presents what differs from the frame on the screen; false when nothing does.
    bool present();
    /// Once a second: lets go of the sizes pictures and labels have outgrown.
    void forgetOutgrownSizes();

    Engine& engine_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    MixerAudio* mixer_;
    // The software renderer draws straight into the window's surface, which keeps what the last
    // frame drew: a frame may draw and present only the part that changed.
    bool drawsInPart_;
    DrawListRenderer drawer_;
    EventTranslator input_;
    FramePacer pacer_;
    NextScreen nextScreen_;
    DrawList shown_, next_;  // the frame on the screen, and the one being made
    int screenSleep_;      // the screen-sleep setting last followed
    double slept_ = 0;      // how long the loop chose to wait before this frame
    bool hidden_ = false, presentedLast_ = false;
    std::int64_t presents_ = 0;
    double nextSweep_ = 0;  // when to look for outgrown sizes again (seconds of SDL's clock)
};

}  // namespace platform::sdl

#pragma once

#include <utility>
#include <vector>

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/input/Input.h"

namespace platform::sdl {

/// Asks SDL to keep touches and mouse apart (a touch never also arrives as a click, nor a click
/// as a touch) and to hand the Android back key to the game. Call before SDL_Init.
void setInputHints();

/// Turns SDL events into the engine's input: the left mouse button is one finger, every real
/// touch a finger of its own; Escape and the Android back key are the back key; Space, Enter,
/// Tab (with or without Shift), the arrows, 1 and 2 are the game's keys; focus, minimising
/// and backgrounding pause the app, and minimising, hiding and backgrounding hide it. Positions are the engine's screen pixels (the drawable size,
/// which differs from window coordinates on a high-DPI screen).
class EventTranslator {
public:
    /// The window's size in window coordinates and in drawable pixels.
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void handle(const SDL_Event& event);
    /// Input for the next frame. A finger pressed and lifted between two frames is Began in this
    /// frame and Ended in the next, so every press is seen.
    InputFrame takeFrame();
    /// Pause (true) and resume (false) since the last call; each change once.
    std::vector<bool> takePauseChanges();
    /// Minimised, hidden, or (on a phone) in the background: nothing drawn can be seen.
    bool hidden() const { return hidden_; }
    /// Whether the window must be drawn whole again since the last call (shown again, exposed,
    /// resized): what it showed may be lost.
    bool takeRedrawWhole() { return std::exchange(redrawWhole_, false); }
    /// The window was closed or the system asked the app to quit.
    bool quitRequested() const { return quit_; }

private:
    /// What SDL calls a finger: the mouse, or one finger on one touch device.
    struct Source {
        bool mouse = false;
        SDL_TouchID device = 0;
        SDL_FingerID id = 0;
        friend bool operator==(const Source&, const Source&) = default;
    };
    static Source mouse() { return {true, 0, 0}; }
    static Source touch(const SDL_TouchFingerEvent& t) { return {false, t.touchId, t.fingerId}; }
    struct Finger {
        Source source;
        int fingerId = 0;  // the engine's id: the lowest one free when the finger went down
        Vec2 position;
        bool began = true, moved = false, ended = false, canceled = false;
        bool reported = false;  // its end has gone out in a frame
    };

    void fingerDown(Source source, Vec2 position);
    void fingerMoved(Source source, Vec2 position);
    void fingerUp(Source source, Vec2 position);
    Finger* held(const Source& source);
    int lowestFreeId() const;
    void cancelAll();
    static TouchPhase nextPhase(Finger& finger);
    void windowEvent(const SDL_WindowEvent& event);
    void keyDown(const SDL_KeyboardEvent& event);
    void setPaused(bool paused);
    void setHidden(bool hidden);
    Vec2 fromWindow(int x, int y) const;
    Vec2 fromNormalised(float x, float y) const;

    std::vector<Finger> fingers_;  // in the order they went down
    InputFrame pending_;
    std::vector<bool> pauseChanges_;
    bool paused_ = false;
    bool hidden_ = false;
    bool redrawWhole_ = false;
    bool quit_ = false;
    float windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
};

/// Feeds every queued SDL event to the translator.
void pumpEvents(EventTranslator& translator);

}  // namespace platform::sdl

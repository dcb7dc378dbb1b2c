#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// The frame clocks. Scaled time is unscaled time times the time scale; a scale of 0 holds every
/// delayed call, routine wait and animator on the scaled clock (the default) and all motion driven
/// by deltaTime. What runs on unscaled time (invokeRealtime, WaitSecondsRealtime, an animator with
/// "updateMode": "unscaled") goes on.
class Time {
public:
    /// The most unscaled time one frame moves the clock on by; a longer frame counts as this long.
    /// Above the simulator's fast-clock step (a quarter of a second), so its jumps are never cut.
    /// The window's frames are held tighter still (0.1 s) after a stall.
    static constexpr float kMaxFrameStep = 1.0f / 3.0f;
    /// The fastest the game may run; setting a larger (or negative) scale is an error.
    static constexpr float kMaxTimeScale = 100.0f;

    /// Scaled seconds since the previous frame.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    /// Scaled seconds since the engine started, the current frame's included: the clock moves on
    /// at the start of a frame, before any behaviour runs.
    static double time();
    static double unscaledTime();
    static std::int64_t frameCount();
};

/// Frame-rate target and screen sleep, as the platform offers them.
class Application {
public:
    /// Frames per second the loop aims at; -1 leaves it to the platform (60 on the desktop).
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    /// -1: never dim the screen; -2: the system setting; otherwise seconds.
    static int sleepTimeout();
    static void setSleepTimeout(int value);
    /// Through the engine's services (platform/services): headless runs record them, the window
    /// acts on them.
    static void openUrl(const std::string& url);
    static void quit();
};

}  // namespace platform

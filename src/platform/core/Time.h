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

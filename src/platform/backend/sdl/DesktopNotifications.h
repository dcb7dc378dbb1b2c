#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/services/TimedNotifications.h"

namespace platform::sdl {

/// Reminders on the desktop: timed by the game while it runs, and when one is due (the app still
/// paused in the background) shown by the desktop's notification service through libnotify.
/// Without a service (no session bus, no notification daemon) the first reminder that cannot be
/// shown is logged, and the game carries on as before.
///
/// The time is the machine's steady clock, read each frame, not the game's: a minimised window
/// may get few frames, and the game's clock moves at most a third of a second a frame, while a
/// reminder promises real minutes.
class DesktopNotifications : public TimedNotifications {
public:
    /// Seconds on a clock that never goes back; by default the machine's steady clock.
    using Clock = std::function<double()>;
    explicit DesktopNotifications(Clock clock = steadySeconds()) : clock_(std::move(clock)) {}
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    /// The desktop icon shown for one of the scheduler's small-icon styles ("bell" ... "star").
    static const char* desktopIcon(const std::string& iconStyle);

    /// Moves the timer on to its clock's time, whatever game time it is told.
    void advanceTo(double unscaledSeconds) override;

private:
    void deliver(const LocalNotification& notification) override;
    void cannotShow(const std::string& why);

    static Clock steadySeconds();

    Clock clock_;
    bool started_ = false;  // libnotify initialised
    bool warned_ = false;   // a reminder that could not be shown has been logged
};

}  // namespace platform::sdl

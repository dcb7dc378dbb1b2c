#pragma once

#include "platform/services/TimedNotifications.h"

namespace platform::sdl {

/// Reminders on the desktop: kept on the game's clock, and when one is due (the app still paused
/// in the background) shown by the desktop's notification service through libnotify. Without a
/// service (no session bus, no notification daemon) the first reminder that cannot be shown is
/// logged, and the game carries on as before.
class DesktopNotifications : public TimedNotifications {
public:
    DesktopNotifications() = default;
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    /// The desktop icon shown for one of the scheduler's small-icon styles ("bell" ... "star").
    static const char* desktopIcon(const std::string& iconStyle);

private:
    void deliver(const LocalNotification& notification) override;
    void cannotShow(const std::string& why);

    bool started_ = false;  // libnotify initialised
    bool warned_ = false;   // a reminder that could not be shown has been logged
};

}  // namespace platform::sdl

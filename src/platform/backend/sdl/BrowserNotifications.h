#pragma once

#include "platform/services/Services.h"

namespace platform::sdl {

/// Reminders in the browser: the page keeps each one on a timer of its own (a hidden page runs no
/// frames to time it by) and shows it through the page's Notification API once it is due, if the
/// player has allowed the page's notifications; otherwise nothing is shown.
class BrowserNotifications : public NotificationScheduler {
public:
    void cancelAll() override;
    void schedule(const LocalNotification& notification) override;
};

/// Where a link opens from the page: a file of the game's data (a `file://` URL, such as the
/// privacy page) is the same path on the page's own site; any other URL as it stands.
std::string pageAddress(const std::string& url);

}  // namespace platform::sdl

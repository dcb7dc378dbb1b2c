/*
 * Shows due reminders through libnotify, timed by a steady clock. advanceTo hands that clock's
 * time to the base class, and deliver starts libnotify when first needed, then builds and shows
 * one notification. Failures end in cannotShow, which logs the first and drops the rest.
 */
#include "platform/backend/sdl/DesktopNotifications.h"

#include <chrono>
#include <utility>

#include <libnotify/notify.h>

#include "platform/core/Log.h"

namespace platform::sdl {
namespace {

constexpr const char* kAppName = "Dice Table";

}  // namespace

DesktopNotifications::~DesktopNotifications() {
    // Undoes notify_init only where it succeeded.
    if (started_) notify_uninit();
}

const char* DesktopNotifications::desktopIcon(const std::string& iconStyle) {
    // Names of the freedesktop icon themes that come closest to the phone's built-in icons.
    static constexpr std::pair<const char*, const char*> kIcons[] = {
        {"bell", "dialog-information"}, {"clock", "appointment-soon"}, {"event", "x-office-calendar"},
        {"heart", "emblem-favorite"},   {"message", "mail-unread"},    {"star", "starred"},
    };
    for (const auto& [style, icon] : kIcons)
        if (iconStyle == style) return icon;
    // An unknown style gets the same icon as "bell".
    return "dialog-information";
}

DesktopNotifications::Clock DesktopNotifications::steadySeconds() {
    // The start is captured when the clock is made, so its readings count from about 0.
    return [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

void DesktopNotifications::advanceTo(double /*unscaledSeconds*/) { TimedNotifications::advanceTo(clock_()); }

void DesktopNotifications::deliver(const LocalNotification& n) {
    // A failed start leaves started_ false, so the next reminder tries again.
    if (!started_ && !(started_ = notify_init(kAppName))) return cannotShow("libnotify did not start");
    NotifyNotification* note =
        notify_notification_new(n.title.c_str(), n.message.c_str(), desktopIcon(n.iconStyle));
    notify_notification_set_app_name(note, kAppName);
    notify_notification_set_hint_string(note, "sound-name", "message-new-instant");  // with sound
    GError* error = nullptr;
    if (!notify_notification_show(note, &error)) {
        cannotShow(error ? error->message : "unknown error");
        if (error) g_error_free(error);
    }
    // Showing does not take over our reference, so it is released on success and failure alike.
    g_object_unref(G_OBJECT(note));
}

void DesktopNotifications::cannotShow(const std::string& why) {
    if (std::exchange(warned_, true)) return;
    Log::line("Reminder: no desktop notification service (" + why + ") - reminders are not shown");
}

}  // namespace platform::sdl

/*
 * Schedules a local reminder when the app is paused and withdraws it on the next pause or resume.
 * The static Instance decides which component may act: awake claims it and keeps the node, the
 * pause handler ignores other copies, and onDestroy releases it. The reminder texts come from
 * scene data through the codec at the end, which rejects malformed entries with a DataError.
 */
#include "app/notify/Notifications.h"

#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"

namespace game {
namespace {

constexpr double kSecondsPerMinute = 60;
// A reminder more than a year away is a slip in the scene data, not a wish.
constexpr double kMostMinutes = 365.0 * 24 * 60;

}  // namespace

// Looks the name up in the EnumTraits table; a value that is not listed there falls back to
// "bell".
const char* iconName(NotificationIcon icon) {
    for (const auto& [name, value] : platform::EnumTraits<NotificationIcon>::members)
        if (value == icon) return name;
    return "bell";
}

void Notifications::describe(platform::Describer<Notifications>& d) {
    d.field("minutesAfterPause", &Notifications::minutesAfterPause, {0.0, kMostMinutes});
    d.field("smallIcon", &Notifications::smallIcon);
    d.field("notficationColor", &Notifications::notficationColor);
    d.field("content", &Notifications::content);
}

void Notifications::awake() {
    platform::Engine& engine = node()->engine();
    // A later copy removes its whole node, not just this component, and returns before it can
    // replace Instance.
    if (Instance && Instance != this) {
        engine.destroy(node());
        return;
    }
    Instance = this;
    engine.keep(node());
}

// Pause and resume alike withdraw what an earlier pause scheduled: at most one reminder waits.
void Notifications::onAppPause(bool paused) {
    // A copy waiting to be destroyed must not cancel or schedule anything for the live instance.
    if (Instance != this) return;
    platform::NotificationScheduler& scheduler = node()->engine().services().notifications();
    scheduler.cancelAll();
    if (paused) scheduleReminder();
}

void Notifications::scheduleReminder() {
    if (content.empty()) return;
    const Content& text =
        content[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(content.size())))];
    platform::LocalNotification reminder;
    reminder.title = text.title;
    reminder.message = text.message;
    // The scheduler takes seconds: 1.5 minutes become 90.
    reminder.delaySeconds = static_cast<float>(minutesAfterPause * kSecondsPerMinute);
    reminder.iconStyle = iconName(smallIcon);
    reminder.tint = {notficationColor.r, notficationColor.g, notficationColor.b, notficationColor.a};
    node()->engine().services().notifications().schedule(reminder);
}

// The kept scene ends with its engine; a later engine in the same process starts without one.
void Notifications::onDestroy() {
    // The check matters when a duplicate is destroyed: clearing the pointer then would cut off the
    // instance still in use.
    if (Instance == this) Instance = nullptr;
}

}  // namespace game

void platform::FieldCodec<game::Content>::fromJson(game::Content& c, const json& j, Resolver&) {
    if (!j.is_object())
        throw DataError("expected a reminder text {\"title\": ..., \"message\": ...}, got " + j.dump());
    // Unknown keys and values that are not strings are errors, while a key left out keeps the text
    // c already holds.
    for (const auto& [key, value] : j.items()) {
        std::string* into = key == "title" ? &c.title : key == "message" ? &c.message : nullptr;
        if (!into) throw DataError("unknown key '" + key + "' in a reminder text (title, message)");
        if (!value.is_string()) throw DataError("expected a string for '" + key + "', got " + value.dump());
        *into = value.get<std::string>();
    }
}

using game::Notifications;
DT_REGISTER_CLASS(Notifications);

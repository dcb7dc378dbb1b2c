#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace game {

/// One reminder text.
struct Content {
    std::string title;
    std::string message;
};

/// The scheduler's built-in small icons.
enum class NotificationIcon { bell = 0, clock = 1, event = 2, heart = 3, message = 4, star = 5 };

/// The return reminder: leaving the app schedules one notification `minutesAfterPause` minutes
/// on, with a text picked at random from `content`; coming back withdraws it. One instance serves
/// the whole process from a node kept across scene loads; a copy arriving with a later scene goes.
class Notifications : public platform::Behaviour {
public:
    double minutesAfterPause = 0;
    NotificationIcon smallIcon = NotificationIcon::bell;
    platform::Color notficationColor{0, 0, 1, 1};  // tint of the small icon
    std::vector<Content> content;

    /// The one live instance; null until the first is created.
    static inline Notifications* Instance = nullptr;

    static void describe(platform::Describer<Notifications>& d);
    void awake() override;
    void onAppPause(bool paused) override;
    void onDestroy() override;

private:
    void scheduleReminder();
};

/// The name the scheduler knows an icon by.
const char* iconName(NotificationIcon icon);

}  // namespace game

template <>
struct platform::EnumTraits<game::NotificationIcon> {
    static constexpr std::pair<const char*, game::NotificationIcon> members[] = {
        {"bell", game::NotificationIcon::bell},       {"clock", game::NotificationIcon::clock},
        {"event", game::NotificationIcon::event},     {"heart", game::NotificationIcon::heart},
        {"message", game::NotificationIcon::message}, {"star", game::NotificationIcon::star}};
};

/// A reminder text in scene data: {"title": "...", "message": "..."}, both strings.
template <>
struct platform::FieldCodec<game::Content> {
    static json toJson(const game::Content& c) { return {{"title", c.title}, {"message", c.message}}; }
    static void fromJson(game::Content& c, const json& j, Resolver&);
};

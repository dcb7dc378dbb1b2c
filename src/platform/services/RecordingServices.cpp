/*
 * Turns each call to the platform into one small JSON object, keyed by its kind, and appends it to
 * one list in call order. Links, quitting, sounds, the house ads' reports and the notification
 * hooks all meet in record, so its switch and its size limit hold for them all. takeRequests hands
 * the list over and starts a new one.
 */
#include "platform/services/RecordingServices.h"

namespace platform {
using nlohmann::json;

namespace {
// A run that never reads its requests keeps the newest of them, not all of them.
constexpr std::size_t kMostRequests = 10000;
}  // namespace

RecordingServices::RecordingServices(MainThreadDispatcher& mainThread)
    : houseAds_(mainThread, [this](json request) { record(std::move(request)); }) {}
RecordingServices::~RecordingServices() = default;

void RecordingServices::record(json request) {
    if (!recording_) return;
    // At the limit the oldest entry goes first: request 10001 pushes out request 1, and the rest
    // keep their order.
    if (requests_.size() >= kMostRequests) requests_.erase(requests_.begin());
    requests_.push_back(std::move(request));
}

// The fresh array matters: a moved-from json is null, so a second read with nothing new would give
// null instead of [].
json RecordingServices::takeRequests() { return std::exchange(requests_, json::array()); }

void RecordingServices::noteSound(const std::string& what, const std::string& clip, const std::string& node,
                                  bool muted) {
    json request{{"sound", what}, {"clip", clip}, {"node", node}};
    if (what == "started") request["muted"] = muted;
    record(std::move(request));
}

void RecordingServices::openUrl(const std::string& url) { record({{"url", url}}); }

void RecordingServices::quit() {
    // Set outside record, so a quit is honoured with recording off too.
    quitRequested_ = true;
    record({{"quit", true}});
}

void RecordingServices::RecordedNotifications::cancelled() { owner_.record({{"notifications", "cancelled"}}); }

void RecordingServices::RecordedNotifications::scheduled(const LocalNotification& n) {
    owner_.record({{"notification", {{"title", n.title},
                                     {"message", n.message},
                                     {"delay", n.delaySeconds},
                                     {"icon", n.iconStyle},
                                     {"tint", n.tint}}}});
}

void RecordingServices::RecordedNotifications::deliver(const LocalNotification& n) {
    owner_.record({{"delivered",
                    {{"title", n.title}, {"message", n.message}, {"icon", n.iconStyle}, {"tint", n.tint}}}});
}

}  // namespace platform

/*
 * Keeps each reminder with an absolute due time, the clock plus its delay, and delivers what has
 * fallen due whenever the clock moves.
 */
#include "platform/services/TimedNotifications.h"

#include <algorithm>

namespace platform {

void TimedNotifications::cancelAll() {
    pending_.clear();
    cancelled();
}

void TimedNotifications::schedule(const LocalNotification& notification) {
    // A negative or NaN delay is due at once, never in the past or never.
    const double delay = notification.delaySeconds > 0 ? notification.delaySeconds : 0.0;
    pending_.push_back({notification, now_ + delay});
    scheduled(notification);
}

void TimedNotifications::advanceTo(double now) {
    now_ = now;
    if (pending_.empty()) return;
    std::vector<Pending> due;
    // Due entries leave pending_ before the first is delivered, so a deliver that schedules or
    // cancels cannot upset this loop.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Stable, so equal times keep their scheduling order: 5, 3, 5 is delivered as 3, then the two
    // 5s as scheduled.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (const Pending& p : due) deliver(p.notification);
}

}  // namespace platform

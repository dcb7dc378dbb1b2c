#pragma once

#include <vector>

#include "platform/services/Services.h"

namespace platform {

/// A notification scheduler that keeps time on the game's own clock, for platforms without an
/// alarm service of their own (the desktop, headless runs): a notification is delivered once the
/// clock has moved its delay on from when it was scheduled, unless it was cancelled first. The
/// engine moves the clock on every frame (advance), so a due reminder shows while the app is
/// paused in the background but still running.
class TimedNotifications : public NotificationScheduler {
public:
    void cancelAll() override;
    void schedule(const LocalNotification& notification) override;
    /// The game's unscaled clock is at `now` seconds: every notification due by then is delivered,
    /// the earliest first, and is no longer pending.
    void advanceTo(double now) override;
    std::size_t pendingCount() const { return pending_.size(); }

protected:
    /// Shows a notification whose time has come.
    virtual void deliver(const LocalNotification& notification) = 0;
    /// Heard after the pending notifications were cancelled, and after one was scheduled.
    virtual void cancelled() {}
    virtual void scheduled(const LocalNotification& /*notification*/) {}

private:
    struct Pending {
        LocalNotification notification;
        double due;
    };
    std::vector<Pending> pending_;
    double now_ = 0;
};

}  // namespace platform

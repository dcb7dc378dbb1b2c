// Reminders kept on the game's clock: delivered once their delay has passed, never after a cancel.

#include "platform/services/TimedNotifications.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

/// Lists what it delivers, by title.
class Listed : public TimedNotifications {
public:
    std::vector<std::string> delivered;

private:
    void deliver(const LocalNotification& n) override { delivered.push_back(n.title); }
};

LocalNotification reminder(const std::string& title, float delay) {
    LocalNotification n;
    n.title = title;
    n.delaySeconds = delay;
    return n;
}

TEST(TimedNotificationsTest, DeliveredWhenTheClockReachesTheDelayFromWhenItWasScheduled) {
    Listed timer;
    timer.advanceTo(100);
    timer.schedule(reminder("later", 60));
    timer.advanceTo(159.9);
    EXPECT_TRUE(timer.delivered.empty());
    timer.advanceTo(160);
    EXPECT_EQ(timer.delivered, std::vector<std::string>{"later"});
    timer.advanceTo(1000);
    EXPECT_EQ(timer.delivered.size(), 1u) << "delivered once";
}

TEST(TimedNotificationsTest, CancelledBeforeItIsDueItNeverShows) {
    Listed timer;
    timer.schedule(reminder("withdrawn", 60));
    timer.advanceTo(30);
    timer.cancelAll();
    timer.advanceTo(600);
    EXPECT_TRUE(timer.delivered.empty());
    EXPECT_EQ(timer.pendingCount(), 0u);
}

TEST(TimedNotificationsTest, SeveralDueInOneStepComeEarliestFirst) {
    Listed timer;
    timer.schedule(reminder("second", 20));
    timer.schedule(reminder("first", 10));
    timer.schedule(reminder("at once", -5));  // a delay below zero is due straight away
    timer.schedule(reminder("not yet", 50));
    timer.advanceTo(30);
    EXPECT_EQ(timer.delivered, (std::vector<std::string>{"at once", "first", "second"}));
    EXPECT_EQ(timer.pendingCount(), 1u);
}

}  // namespace
}  // namespace platform

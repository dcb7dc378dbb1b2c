// Reminders on the desktop where no notification service answers: timed by the machine's clock,
// logged once, and nothing else.

#include "platform/backend/sdl/DesktopNotifications.h"

#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace platform::sdl {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

TEST(DesktopNotificationsTest, WithoutANotificationServiceTheFirstReminderIsLoggedAndTheRestGoQuietly) {
    // A session bus that is not there: libnotify cannot reach any notification daemon.
    const support::TempDir folder;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (folder.path() / "no-bus").string()).c_str(), 1);
    Log::setEchoToStderr(false);
    Log::takeCapturedLines();
    {
        double now = 0;  // the machine's clock, as the notifications read it
        DesktopNotifications desktop([&now] { return now; });
        LocalNotification n;
        n.title = "Fancy a quick game?";
        n.message = "Four colours, two dice, one race home.";
        n.delaySeconds = 60;
        desktop.schedule(n);
        now = 59;
        desktop.advanceTo(1e6);  // the game's clock plays no part
        EXPECT_TRUE(Log::takeCapturedLines().empty()) << "nothing is due yet";
        now = 60;
        desktop.advanceTo(0);
        desktop.schedule(n);
        now = 200;
        desktop.advanceTo(0);
        EXPECT_EQ(desktop.pendingCount(), 0u);
        EXPECT_THAT(Log::takeCapturedLines(),
                    ElementsAre(AllOf(StartsWith("Reminder: no desktop notification service ("),
                                      EndsWith(") - reminders are not shown"))));
    }
    Log::setEchoToStderr(true);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace platform::sdl

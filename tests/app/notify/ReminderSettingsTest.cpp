// The reminder's scene settings are checked as they are read: a text that is not a title and a
// message, or a delay no player would wait for, is refused with what was wrong.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/notify/Notifications.h"
#include "platform/core/DataError.h"
#include "platform/core/Registry.h"

namespace game {
namespace {

using ::testing::HasSubstr;

// Refuses every lookup, so a setting that tried to reach a node or an asset while being read would
// fail the test with a message of its own.
class NoResolver : public platform::Resolver {
public:
    platform::Node* node(const std::string& path) override { throw platform::DataError("no node " + path); }
    platform::Assets& assets() override { throw platform::DataError("no assets"); }
};

TEST(ReminderSettingsTest, ReminderTextsAreATitleAndAMessage) {
    const struct {
        const char* text;
        const char* refusal;  // empty: taken
    } cases[] = {
        {R"({"title": "Back?", "message": "The dice wait."})", ""},
        {R"({"title": "Only a title"})", ""},
        {R"({"title": 3, "message": "m"})", "expected a string for 'title'"},
        {R"({"title": "t", "body": "m"})", "unknown key 'body' in a reminder text (title, message)"},
        {R"(["t", "m"])", "expected a reminder text"},
    };
    NoResolver none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Content read;
        // Stays empty unless the reading throws, so an empty text means the value was taken.
        std::string refusal;
        try {
            platform::FieldCodec<Content>::fromJson(read, platform::json::parse(c.text), none);
        } catch (const platform::DataError& e) {
            refusal = e.what();
        }
        // Taken texts need an exact comparison: every string contains the empty one, so HasSubstr
        // would let any refusal through.
        if (*c.refusal == '\0')
            EXPECT_EQ(refusal, "");
        else
            EXPECT_THAT(refusal, HasSubstr(c.refusal));
    }
}

TEST(ReminderSettingsTest, TheDelayIsFromNowToAYearAndTheIconOneOfTheSix) {
    // Fields are set through the registry by their names, so the range and name checks attached to
    // them run; assigning to the members directly would bypass these.
    const platform::ClassInfo* info = platform::Registry::find(std::string_view("Notifications"));
    ASSERT_NE(info, nullptr);
    Notifications reminder;
    NoResolver none;
    // Returns the refusal's message, or an empty string when the value was taken. The same
    // reminder is used throughout, so a taken value can be read back from it.
    const auto set = [&](const char* field, const platform::json& value) {
        std::string refusal;
        try {
            info->field(field)->set(&reminder, value, none);
        } catch (const platform::DataError& e) {
            refusal = e.what();
        }
        return refusal;
    };
    EXPECT_EQ(set("minutesAfterPause", 30), "");
    EXPECT_EQ(reminder.minutesAfterPause, 30);
    EXPECT_THAT(set("minutesAfterPause", -1), HasSubstr("Notifications.minutesAfterPause"));
    // Ten million minutes are about 19 years, while a year has 525,600.
    EXPECT_THAT(set("minutesAfterPause", 1e7), HasSubstr("Notifications.minutesAfterPause"));
    EXPECT_EQ(set("smallIcon", "clock"), "");
    EXPECT_EQ(reminder.smallIcon, NotificationIcon::clock);
    // The refusal lists the names that would be accepted, so whoever edits the scene can correct
    // the entry from the message alone.
    EXPECT_THAT(set("smallIcon", "rocket"), HasSubstr("bell, clock, event, heart, message, star"));
}

}  // namespace
}  // namespace game

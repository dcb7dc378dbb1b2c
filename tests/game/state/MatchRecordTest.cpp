/*
 * Checks the running tally of finished matches: how a win is counted, how the tally reads as one
 * line, and how it survives being written as text and read back. One sample record of four matches
 * feeds most of the tests, so its numbers (Red 2, Green 1, CPUs 1) turn up again in the expected
 * line, the edited JSON and the store round trip. The broken texts tried here give a new, empty
 * record together with a reason.
 */
#include "game/state/MatchRecord.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "support/TempDir.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

MatchRecord aRecord() {
    MatchRecord r;
    r.count(PawnType::Red, PlayerState::User);
    r.count(PawnType::Red, PlayerState::User);
    r.count(PawnType::Green, PlayerState::User);
    r.count(PawnType::Blue, PlayerState::Cpu);
    return r;
}

// Every match raises played, but Blue's win goes to cpuWins and not to Blue, as a computer held
// that seat. The line leaves out colours without a win.
TEST(MatchRecordTest, EachMatchCountsForItsWinnerAPersonsSeatOrTheCpus) {
    const MatchRecord r = aRecord();
    EXPECT_EQ(r.played, 4);
    EXPECT_EQ(r.cpuWins, 1);
    EXPECT_THAT(r.personWins, ElementsAre(1, 0, 2, 0));  // Green, Yellow, Red, Blue
    // The space after \xB7 ends the escape: written right before "CPUs", it would take the C as
    // another hex digit.
    EXPECT_EQ(r.line(), "Played 4 \xC2\xB7 Red 2 \xC2\xB7 Green 1 \xC2\xB7 CPUs 1");
    EXPECT_EQ(MatchRecord{}.line(), "Played 0 \xC2\xB7 CPUs 0");
}

TEST(MatchRecordTest, TheStoredTextComesBackTheSameAndNoneIsANewRecord) {
    EXPECT_EQ(MatchRecord::fromText(aRecord().toText()), aRecord());
    std::string problem;
    EXPECT_EQ(MatchRecord::fromText("", &problem), MatchRecord{});
    EXPECT_THAT(problem, IsEmpty());
}

// kMaxCount itself is still a valid count on reading, so a record that stopped there loads again.
TEST(MatchRecordTest, ACountStopsAtItsBound) {
    MatchRecord r;
    r.played = r.cpuWins = MatchRecord::kMaxCount;
    r.count(PawnType::Yellow, PlayerState::Cpu);
    EXPECT_EQ(r.played, MatchRecord::kMaxCount);
    EXPECT_EQ(r.cpuWins, MatchRecord::kMaxCount);
    EXPECT_EQ(MatchRecord::fromText(r.toText()), r);
}

/// A stored text that is not a record gives a new record and names what is wrong.
TEST(MatchRecordTest, AStoredTextThatIsNoRecordStartsANewOneAndSaysWhy) {
    const std::string good = aRecord().toText();
    // The searched text must occur in the compact JSON exactly as written, since a failed find
    // makes replace throw.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"played\":", "not a JSON object"},
        {"a list", "[1,2]", "not a JSON object"},
        {"a member missing", with("\"cpu\":1,", ""), "\"cpu\" is missing"},
        {"a negative count", with("\"played\":4", "\"played\":-1"), "\"played\" is -1"},
        {"a count past the bound", with("\"Red\":2", "\"Red\":1000000"), "\"Red\" is 1000000"},
        {"a fraction", with("\"Red\":2", "\"Red\":2.5"), "\"Red\" is 2.5"},
        {"a text", with("\"Green\":1", "\"Green\":\"1\""), "\"Green\" is \"1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_EQ(MatchRecord::fromText(c.text, &problem), MatchRecord{});
        EXPECT_THAT(problem, HasSubstr(c.reason));
    }
}

TEST(MatchRecordTest, TheStoreKeepsItUnderItsKeyAndABadEntryIsLoggedOnce) {
    support::TempDir folder;
    platform::PrefStore prefs(folder.path());
    aRecord().store(prefs);
    EXPECT_EQ(MatchRecord::load(prefs), aRecord());
    // Drains the earlier lines, so that the single element expected below means one line for the
    // bad entry.
    platform::Log::takeCapturedLines();
    prefs.setString(MatchRecord::kPrefKey, "garbage");
    EXPECT_EQ(MatchRecord::load(prefs), MatchRecord{});
    EXPECT_THAT(platform::Log::takeCapturedLines(), ElementsAre(HasSubstr("\"MatchRecord\"")));
}

}  // namespace
}  // namespace game

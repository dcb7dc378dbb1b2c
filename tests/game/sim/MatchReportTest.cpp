// A match report survives its JSON line, which is how a worker process hands it to the run.

#include "game/sim/MatchSimulator.h"

#include <gtest/gtest.h>

#include "platform/core/DataError.h"

namespace game {
namespace {

// Gives the counts distinct, non-zero values, so that a member dropped or swapped on the way
// through JSON shows up.
MatchReport aViolatedMatch() {
    MatchReport r;
    // The largest 64-bit unsigned value: it fits neither a signed 64-bit integer nor a double
    // exactly.
    r.seed = 18446744073709551615ull;
    r.finishingOrder = {"Red", "Green"};
    r.rolls = 84, r.moves = 151, r.captures = 12, r.bonusUsed = 16, r.bonusForfeited = 2;
    r.gameSeconds = 492.60000000000184;  // every bit counts: the run's totals add these
    r.frames = 2148;
    r.wallSeconds = 0.0041;
    r.violation = "a die holds 9";
    r.lastLogLines = {"Rolled 9", "Turn: Red"};
    return r;
}

TEST(MatchReportTest, JsonLineGivesBackTheSameReport) {
    const MatchReport r = aViolatedMatch();
    // Goes through text with dump() and parse(), so number formatting is tested along with the
    // member names.
    const MatchReport back = MatchReport::fromJson(platform::json::parse(r.toJson().dump()));
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.finishingOrder, r.finishingOrder);
    EXPECT_EQ(back.rolls, r.rolls);
    EXPECT_EQ(back.moves, r.moves);
    EXPECT_EQ(back.captures, r.captures);
    EXPECT_EQ(back.bonusUsed, r.bonusUsed);
    EXPECT_EQ(back.bonusForfeited, r.bonusForfeited);
    EXPECT_EQ(back.gameSeconds, r.gameSeconds);
    EXPECT_EQ(back.frames, r.frames);
    EXPECT_EQ(back.violation, r.violation);
    EXPECT_EQ(back.lastLogLines, r.lastLogLines);
}

TEST(MatchReportTest, MissingOrMistypedMembersAreNamed) {
    platform::json j = aViolatedMatch().toJson();
    j.erase("rolls");
    // The inner catch inspects the message and rethrows; without the rethrow EXPECT_THROW would
    // see no exception and fail.
    EXPECT_THROW(
        try { MatchReport::fromJson(j); } catch (const platform::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("\"rolls\""), std::string::npos) << e.what();
            throw;
        },
        platform::DataError);
    // Built afresh, because the report above still lacks "rolls" and the error could name that
    // member instead of the mistyped one.
    j = aViolatedMatch().toJson();
    j["gameSeconds"] = "long";
    EXPECT_THROW(
        try { MatchReport::fromJson(j); } catch (const platform::DataError& e) {
            EXPECT_NE(std::string(e.what()).find("\"gameSeconds\""), std::string::npos) << e.what();
            throw;
        },
        platform::DataError);
}

}  // namespace
}  // namespace game

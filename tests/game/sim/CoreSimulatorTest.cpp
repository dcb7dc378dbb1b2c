// The core simulator against the scene simulator: the same seed plays the same match, and the
// comparison of the two records names where a core that plays otherwise parts from the scene.

#include "game/sim/CoreSimulator.h"

#include <gtest/gtest.h>

#include "game/sim/MatchSimulator.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

class CoreAgainstScene : public support::EngineHarness {
protected:
    static constexpr const char* kSeats = "red=cpu,blue=cpu,yellow=cpu,green=cpu";

    MatchReport scene(std::uint64_t seed) {
        MatchSimulator::Options options;
        options.seats = kSeats;
        options.keepSnapshots = true;
        MatchSimulator simulator(engine(), options);
        return simulator.play(seed);
    }
    static rules::Match setUp() {
        MatchSimulator::Options options;
        options.seats = kSeats;
        EXPECT_EQ(setUpSimulatedMatch(options), "");
        return rules::Match::fromMatchState(rules::kMaxBlockadeSlots);
    }
    platform::Engine& engine() { return engine_ ? *engine_ : start(); }
};

TEST_F(CoreAgainstScene, TheSameSeedPlaysTheSameMatchMoveForMove) {
    const CoreSimulator core(setUp());
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const MatchReport s = scene(seed);
        ASSERT_EQ(s.violation, "") << seed;
        std::vector<rules::Snapshot> kept;
        const MatchReport c = core.play(seed, &kept);
        EXPECT_EQ(firstDifference(s.snapshots, kept), "") << "seed " << seed;
        EXPECT_EQ(c.finishingOrder, s.finishingOrder) << seed;
        EXPECT_EQ(c.rolls, s.rolls) << seed;
        EXPECT_EQ(c.moves, s.moves) << seed;
        EXPECT_EQ(c.captures, s.captures) << seed;
        EXPECT_EQ(c.bonusUsed, s.bonusUsed) << seed;
        EXPECT_EQ(c.bonusForfeited, s.bonusForfeited) << seed;
        EXPECT_EQ(c.finalCells, s.finalCells) << seed;
        // Every move and every turn change is in both records: the first turn, then at least one
        // record a move.
        EXPECT_GE(kept.size(), static_cast<std::size_t>(c.moves) + 1);
    }
}

TEST_F(CoreAgainstScene, ACoreThatPlaysOtherwiseIsCaughtWhereItParts) {
    rules::Match other = setUp();
    other.switches.doubleRollsAgain = false;  // the scene rolls again after a double
    const CoreSimulator core(other);
    const MatchReport s = scene(3);
    std::vector<rules::Snapshot> kept;
    core.play(3, &kept);
    const std::string d = firstDifference(s.snapshots, kept);
    EXPECT_NE(d.find("after record "), std::string::npos) << d;
    EXPECT_NE(d.find("the scene has turn"), std::string::npos) << d;
}

}  // namespace
}  // namespace game

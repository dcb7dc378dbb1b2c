#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace platform {
class Engine;
}

namespace game {

/// What one simulated match did.
struct MatchReport {
    std::uint64_t seed = 0;
    std::vector<std::string> finishingOrder;  // colours in the order they brought every pawn home
    long rolls = 0, moves = 0, captures = 0, bonusUsed = 0, bonusForfeited = 0;
    double gameSeconds = 0;
    long frames = 0;
    double wallSeconds = 0;
    std::string violation;  // empty when every check held; "stuck: ..." for a match that never ended
    std::vector<std::string> lastLogLines;  // what the game logged just before a violation

    platform::json toJson() const;
};

/// Plays whole matches of the real game scene headless, checking the rules on every frame.
class MatchSimulator {
public:
    struct Options {
        int gameScene = 3;
        std::string seats = "red=cpu,blue=cpu,yellow=cpu,green=cpu";
        double maxGameSeconds = 2 * 60 * 60;
        /// Fast clock: jump straight to the next due delayed call, routine or animation event, in
        /// steps of at most `maxStep`; otherwise fixed steps of 1/60 s.
        bool fastClock = true;
        float maxStep = 0.25f;
    };

    MatchSimulator(platform::Engine& engine, Options options);
    /// One match from a fresh start with this seed.
    MatchReport play(std::uint64_t seed);

private:
    platform::Engine& engine_;
    Options options_;
};

/// `--simulate`: N matches from `seed` on, a line per match and the totals. With `checkSteps`
/// every match is played again at 1/60 s steps and must end the same. Returns the exit status.
int runSimulation(platform::Engine& engine, int matches, std::uint64_t seed, const std::string& seats, bool json,
                  bool checkSteps, std::ostream& out);

}  // namespace game

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/MatchCore.h"
#include "game/sim/MatchSimulator.h"

namespace game {

/// Plays whole matches in the rules core alone, drawing from the one random source in the order
/// the game scene draws: for the same seed and set-up it plays the match the scene plays, move for
/// move, without a frame.
class CoreSimulator {
public:
    /// Every match starts from this set-up (seats, strengths, pawn count, switches).
    explicit CoreSimulator(const rules::Match& setup) : setup_(setup) {}
    /// One match from a fresh start with this seed; with `keep`, the match after every move and at
    /// every turn change, in order.
    MatchReport play(std::uint64_t seed, std::vector<rules::Snapshot>* keep = nullptr) const;

private:
    rules::Match setup_;
};

/// The match state set up as a simulated match starts: fresh values, the seat list, the pawn count,
/// the capture switch and the rule switches turned off (names as the match state spells them,
/// comma-separated). Returns an empty string, or what is wrong with the lists.
std::string setUpSimulatedMatch(const MatchSimulator::Options& options);

/// Where two records of one match first part, in words; empty when they agree throughout.
std::string firstDifference(const std::vector<rules::Snapshot>& scene, const std::vector<rules::Snapshot>& core);

}  // namespace game

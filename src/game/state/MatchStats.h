#pragma once

#include <array>
#include <vector>

#include "game/state/DiceStats.h"
#include "game/state/MatchState.h"

namespace game {

/// What a match has done so far: counted by the game, read by the result dialog, the simulator and
/// the benchmarks. No rule reads it.
struct MatchStats {
    static inline long rolls = 0;  // rolls drawn (both dice)
    static inline long moves = 0;  // moves finished: walks and exits from the yard
    /// Colours in the order they brought every pawn home (the game-over dialog shows it).
    static inline std::vector<PawnType> finishingOrder;
    /// Each colour's dice in this match, by the colour's number (docs/dice-stats.md).
    static inline std::array<DiceTally, 4> dice;
    static DiceTally& diceOf(PawnType colour) { return dice[static_cast<std::size_t>(colour)]; }
    static void reset() {
        rolls = moves = 0;
        finishingOrder.clear();
        dice = {};
    }
};

}  // namespace game

#pragma once

#include <vector>

#include "game/state/MatchState.h"

namespace game {

/// What a match has done so far: counted by the game, read by the result dialog, the simulator and
/// the benchmarks. No rule reads it.
struct MatchStats {
    static inline long rolls = 0;  // rolls drawn (both dice)
    static inline long moves = 0;  // moves finished: walks and exits from the yard
    /// Colours in the order they brought every pawn home (the game-over dialog shows it).
    static inline std::vector<PawnType> finishingOrder;
    static void reset() {
        rolls = moves = 0;
        finishingOrder.clear();
    }
};

}  // namespace game

#pragma once

namespace game {

/// Counters the simulator and benchmarks read; the game only counts, it never reads them.
struct MatchStats {
    static inline long rolls = 0;  // rolls drawn (both dice)
    static inline long moves = 0;  // moves finished: walks and exits from the yard
    static void reset() { rolls = moves = 0; }
};

}  // namespace game

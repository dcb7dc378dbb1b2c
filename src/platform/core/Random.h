#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// The one random source of the process. Seeded, so a seed replays a match exactly.
class Random {
public:
    /// Restarts the sequence from a seed.
    static void seed(std::uint64_t seed);
    /// Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// The whole state of the sequence as text, to carry it across a restart of the game.
    static std::string state();
    /// Continues the sequence from a `state()` text; false (and nothing changed) for any other text.
    static bool restoreState(const std::string& text);
};

}  // namespace platform

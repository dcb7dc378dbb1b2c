#pragma once

#include <cstdint>

namespace platform {

/// The one random source of the process. Seeded, so a seed replays a match exactly.
class Random {
public:
    /// Restarts the sequence from a seed.
    static void seed(std::uint64_t seed);
    /// Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
};

}  // namespace platform

#include "platform/core/Random.h"

#include <random>
#include <sstream>

namespace platform {
namespace {

std::mt19937_64& engine() {
    static std::mt19937_64 e{0x5EEDu};
    return e;
}

}  // namespace

void Random::seed(std::uint64_t seed) { engine().seed(seed); }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection sampling keeps every value equally likely (no modulo bias) and, unlike
    // std::uniform_int_distribution, gives the same sequence with every standard library.
    const std::uint64_t span = static_cast<std::uint64_t>(maxExclusive) - static_cast<std::uint64_t>(minInclusive);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = 0;
    do {
        draw = engine()();
    } while (draw >= limit);
    return minInclusive + static_cast<int>(draw % span);
}

std::string Random::state() {
    std::ostringstream out;
    out << engine();
    return out.str();
}

bool Random::restoreState(const std::string& text) {
    std::istringstream in(text);
    std::mt19937_64 restored;
    in >> restored;
    if (in.fail() || !(in >> std::ws).eof()) return false;
    engine() = restored;
    return true;
}

}  // namespace platform

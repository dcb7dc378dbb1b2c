#pragma once

#include <array>
#include <string>

#include "game/state/MatchState.h"

namespace platform {
class PrefStore;
}

namespace game {

/// The table's record over every finished match: how many were played, how many each person's seat
/// won and how many the CPUs won. Kept in the preference store under one key as a small JSON text
/// of fixed members, each count held below a bound, so it never grows.
struct MatchRecord {
    static constexpr const char* kPrefKey = "MatchRecord";
    static constexpr int kMaxCount = 999999;

    int played = 0;
    int cpuWins = 0;
    std::array<int, 4> personWins{};  // by colour number (PawnType)

    bool operator==(const MatchRecord&) const = default;

    /// A finished match: won by `winner`'s seat, a person's or a CPU's.
    void count(PawnType winner, PlayerState winnerSeat);
    /// "Played 3 · Red 2 · CPUs 1": the played count, each person seat with a win, the CPUs.
    std::string line() const;

    std::string toText() const;
    /// The record a stored text holds; an empty text is a new record. A text that is not a record
    /// (not JSON, a member missing, not a whole number, out of bounds) gives a new record and,
    /// in `problem`, which member is wrong.
    static MatchRecord fromText(const std::string& text, std::string* problem = nullptr);

    static MatchRecord load(const platform::PrefStore& prefs);
    void store(platform::PrefStore& prefs) const;
};

}  // namespace game

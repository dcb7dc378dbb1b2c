#pragma once

#include <string>
#include <vector>

#include "game/rules/DiceFairness.h"
#include "game/state/MatchState.h"

namespace platform {
class PrefStore;
}

namespace game {

/// One seat's dice: how often each face came up (both dice), how many rolls, how many doubles.
struct DiceTally {
    std::vector<int> faces = std::vector<int>(rules::kDieFaces, 0);  // entry n counts the face n + 1
    int rolls = 0;
    int doubles = 0;

    rules::FaceCounts faceCounts() const;
    /// How often `face` (1..6) came up; 0 for a face the list does not hold (the drive protocol
    /// may write a list of any length).
    int countOf(int face) const;
    /// Doubles per roll, 0 before the first roll.
    double doublesRate() const;
};

/// The preference key of one count of a colour's dice over all matches: "Dice" + colour + what,
/// e.g. "DiceRedFace3", "DiceRedRolls", "DiceRedDoubles" (docs/dice-stats.md).
std::string diceTotalKey(PawnType colour, const std::string& what);

/// Counts a roll of the colour in the match's tally and in the store's totals over all matches
/// (written in memory; they reach the file with the store's next save). Faces outside 1..6 (a
/// face set of another size) are left out of the face counts.
void countRoll(PawnType colour, int dieOne, int dieTwo);

/// The colour's totals over all matches, as the store holds them.
DiceTally storedDiceTotals(const platform::PrefStore& prefs, PawnType colour);

}  // namespace game

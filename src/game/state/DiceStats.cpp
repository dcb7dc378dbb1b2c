/*
 * Counts dice rolls in two places: the running match's tally and the totals in the preference
 * store. countRoll feeds both from the same two dice, and storedDiceTotals builds a tally back
 * from the store. Writing and reading meet in the key text made by diceTotalKey and faceKey, so
 * changing that text loses sight of totals already stored.
 */
#include "game/state/DiceStats.h"

#include <algorithm>
#include <limits>

#include "game/state/MatchStats.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace game {
namespace {

bool isFace(int value) { return value >= 1 && value <= rules::kDieFaces; }

std::string faceKey(int face) { return "Face" + std::to_string(face); }

// A total that has reached the largest int stays there rather than wrapping round.
void addOne(platform::PrefStore& prefs, const std::string& key) {
    // A stored negative counts as 0, so -5 becomes 1 on the next count. The largest int is tested
    // before the + 1, which would otherwise overflow.
    const int now = prefs.getInt(key, 0);
    if (now < std::numeric_limits<int>::max()) prefs.setInt(key, std::max(now, 0) + 1);
}

void countIn(DiceTally& tally, int dieOne, int dieTwo) {
    ++tally.rolls;
    if (dieOne == dieTwo) ++tally.doubles;
    // The list may have been given another length from outside; after the resize, index face - 1
    // is valid for a face that passes isFace.
    tally.faces.resize(rules::kDieFaces);
    for (int face : {dieOne, dieTwo})
        if (isFace(face)) ++tally.faces[static_cast<std::size_t>(face - 1)];
}

void countInStore(platform::PrefStore& prefs, PawnType colour, int dieOne, int dieTwo) {
    addOne(prefs, diceTotalKey(colour, "Rolls"));
    if (dieOne == dieTwo) addOne(prefs, diceTotalKey(colour, "Doubles"));
    for (int face : {dieOne, dieTwo})
        if (isFace(face)) addOne(prefs, diceTotalKey(colour, faceKey(face)));
}

int storedCount(const platform::PrefStore& prefs, PawnType colour, const std::string& what) {
    return std::max(prefs.getInt(diceTotalKey(colour, what), 0), 0);
}

}  // namespace

rules::FaceCounts DiceTally::faceCounts() const {
    rules::FaceCounts counts{};
    for (int face = 1; face <= rules::kDieFaces; ++face) counts[static_cast<std::size_t>(face - 1)] = countOf(face);
    return counts;
}

int DiceTally::countOf(int face) const {
    // Face 0 turns into a huge index here, but isFace is tested before the list is read.
    const auto index = static_cast<std::size_t>(face - 1);
    return isFace(face) && index < faces.size() ? faces[index] : 0;
}

// The cast makes the division real: 1 double in 4 rolls gives 0.25, not 0.
double DiceTally::doublesRate() const { return rolls > 0 ? static_cast<double>(doubles) / rolls : 0; }

std::string diceTotalKey(PawnType colour, const std::string& what) {
    return std::string("Dice") + colourName(colour) + what;
}

void countRoll(PawnType colour, int dieOne, int dieTwo) {
    countIn(MatchStats::diceOf(colour), dieOne, dieTwo);
    countInStore(platform::Engine::current().prefs(), colour, dieOne, dieTwo);
}

DiceTally storedDiceTotals(const platform::PrefStore& prefs, PawnType colour) {
    DiceTally tally;
    tally.rolls = storedCount(prefs, colour, "Rolls");
    tally.doubles = storedCount(prefs, colour, "Doubles");
    for (int face = 1; face <= rules::kDieFaces; ++face)
        tally.faces[static_cast<std::size_t>(face - 1)] = storedCount(prefs, colour, faceKey(face));
    return tally;
}

}  // namespace game

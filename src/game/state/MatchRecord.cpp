/*
 * Counts finished matches and turns the counts into a line for display or a JSON text for the
 * preference store. A caller loads the record, counts and stores it again, as count changes only
 * the object in memory. Reading is all or nothing: one bad member makes fromText return an empty
 * record.
 */
#include "game/state/MatchRecord.h"

#include <algorithm>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace game {
namespace {

// The order in which line() names the seats. It differs from the colour numbers, so personWins is
// indexed through slot(), not by position in this list.
constexpr PawnType kColours[] = {PawnType::Red, PawnType::Blue, PawnType::Yellow, PawnType::Green};

std::size_t slot(PawnType colour) { return static_cast<std::size_t>(colour); }

// At 999999 the count stays put: 1000000 is cut back to the bound, which readCount still accepts.
void addOne(int& count) { count = std::min(count + 1, MatchRecord::kMaxCount); }

/// A member of the stored record: a whole number from 0 to the bound, or why not.
bool readCount(const platform::json& j, const std::string& name, int& out, std::string& problem) {
    const auto found = j.find(name);
    if (found == j.end()) {
        problem = "\"" + name + "\" is missing";
        return false;
    }
    // The type test comes first, so a text or 3.0 is refused before the comparisons, and
    // get<int>() below meets only values that fit.
    if (!found->is_number_integer() || *found < 0 || *found > MatchRecord::kMaxCount) {
        problem = "\"" + name + "\" is " + found->dump() + ", not a count from 0 to " +
                  std::to_string(MatchRecord::kMaxCount);
        return false;
    }
    out = found->get<int>();
    return true;
}

}  // namespace

void MatchRecord::count(PawnType winner, PlayerState winnerSeat) {
    addOne(played);
    // Any seat state other than User counts for the CPUs.
    if (winnerSeat == PlayerState::User) addOne(personWins[slot(winner)]);
    else addOne(cpuWins);
}

std::string MatchRecord::line() const {
    std::string out = "Played " + std::to_string(played);
    for (PawnType colour : kColours)
        if (personWins[slot(colour)] > 0)
            out += std::string(" \xC2\xB7 ") + colourName(colour) + " " + std::to_string(personWins[slot(colour)]);
    out += " \xC2\xB7 CPUs " + std::to_string(cpuWins);
    return out;
}

std::string MatchRecord::toText() const {
    platform::json j{{"played", played}, {"cpu", cpuWins}};
    for (PawnType colour : kColours) j[colourName(colour)] = personWins[slot(colour)];
    return j.dump();
}

MatchRecord MatchRecord::fromText(const std::string& text, std::string* problem) {
    MatchRecord r;
    if (text.empty()) return r;
    std::string why;
    // With exceptions switched off, malformed text parses to a discarded value, which is not an
    // object and so is refused by the next test.
    const platform::json j = platform::json::parse(text, nullptr, false);
    bool ok = j.is_object();
    if (!ok) why = "it is not a JSON object";
    ok = ok && readCount(j, "played", r.played, why) && readCount(j, "cpu", r.cpuWins, why);
    // The chain stops at the first bad member, so `why` names that one.
    for (PawnType colour : kColours) ok = ok && readCount(j, colourName(colour), r.personWins[slot(colour)], why);
    if (ok) return r;
    if (problem) *problem = why;
    // Not r, which may already hold the members read before the bad one.
    return {};
}

MatchRecord MatchRecord::load(const platform::PrefStore& prefs) {
    std::string problem;
    const MatchRecord r = fromText(prefs.getString(kPrefKey), &problem);
    if (!problem.empty())
        platform::Log::line(std::string("MatchRecord: the stored record (\"") + kPrefKey + "\") is not readable (" +
                            problem + "); a new one starts");
    return r;
}

void MatchRecord::store(platform::PrefStore& prefs) const { prefs.setString(kPrefKey, toText()); }

}  // namespace game

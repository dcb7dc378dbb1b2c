/*
 * Turns a whole match into JSON and back, refusing a document that does not describe a match that
 * can go on. fromJson first reads the members one by one, checking type and range, and then runs
 * the check functions, which compare the members with one another. A refusal is thrown as
 * SaveRefused from refuse(), so the caller gets either a complete match or none. toJson and
 * fromJson share member names, colour names and enum names, and must be changed together. Members
 * added after the first saves are optional on reading.
 */
#include "game/state/SavedMatch.h"

#include <algorithm>
#include <limits>
#include <random>
#include <sstream>

#include "game/rules/Rules.h"

namespace game {
namespace {

using platform::json;

// In the order of the colour numbers. When several colours are at fault, the first one here is the
// one a refusal names.
constexpr std::array<PawnType, 4> kColours = {PawnType::Green, PawnType::Yellow, PawnType::Red, PawnType::Blue};
// The game scene has this many blockade slots; a hand-edited file gets a little room above it.
constexpr std::size_t kMaxBlockadeSlots = 64;
// A coarse bound for cells while they are read; checkPawnCells later holds them against the
// colour's own path.
constexpr int kHighestCell = 200;

std::size_t numberOf(PawnType colour) { return static_cast<std::size_t>(colour); }

// Callers need no error path of their own, as this throws. The field is the full path, such as
// pawns.Red[2].cell, so the message points at one spot in the file. Being [[noreturn]], it can
// also end a function that returns a value, as in enumValue.
[[noreturn]] void refuse(const std::string& field, const std::string& why) {
    throw SaveRefused("\"" + field + "\" " + why);
}

// The result refers into the document, which must outlive it. The path is a prefix that brings its
// own dot ("rules.") or is empty at the top level. A parent that is not an object is reported as
// the member missing from it.
const json& member(const json& object, const std::string& key, const std::string& path) {
    if (!object.is_object() || !object.contains(key)) refuse(path + key, "is missing");
    return object.at(key);
}

/// A whole number from low to high; a huge unsigned number never wraps into the range.
bool wholeIn(const json& v, long long low, long long high) {
    // Compared as unsigned before any conversion: 18446744073709551615 read as long long would be
    // -1 and pass where -1 is the lowest value allowed. The test of high keeps a negative bound
    // from turning into a huge unsigned one.
    if (v.is_number_unsigned()) {
        const unsigned long long u = v.get<unsigned long long>();
        return high >= 0 && u <= static_cast<unsigned long long>(high) && static_cast<long long>(u) >= low;
    }
    // Reached by negative numbers and by other types; 3.0, true and "3" fail the integer test, so
    // nothing is rounded or converted.
    return v.is_number_integer() && v.get<long long>() >= low && v.get<long long>() <= high;
}

// Both bounds are ints, so get<int>() returns exactly the value that was checked.
int wholeNumber(const json& object, const std::string& key, const std::string& path, int low, int high) {
    const json& v = member(object, key, path);
    if (!wholeIn(v, low, high))
        refuse(path + key, "is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return v.get<int>();
}

long count(const json& object, const std::string& key, const std::string& path) {
    const json& v = member(object, key, path);
    // The bound is the largest long of the platform, so get<long>() below cannot cut the value.
    if (!wholeIn(v, 0, std::numeric_limits<long>::max())) refuse(path + key, "is not a count");
    return v.get<long>();
}

bool flag(const json& object, const std::string& key, const std::string& path) {
    const json& v = member(object, key, path);
    if (!v.is_boolean()) refuse(path + key, "is not true or false");
    return v.get<bool>();
}

// Looks the text up in the enum's EnumTraits list. The match is exact, so "red" is refused where
// "Red" is known, and so is a plain number.
template <class E>
E enumValue(const json& v, const std::string& field) {
    if (v.is_string())
        for (const auto& [name, value] : platform::EnumTraits<E>::members)
            if (v.get<std::string>() == name) return value;
    refuse(field, "names no known value");
}

// The member names are read back by pawnFromJson, which demands all eight; a member added here
// needs a rule there for files that lack it.
json pawnToJson(const SavedPawn& p) {
    return {{"cell", p.cell},
            {"nextCell", p.nextCell},
            {"onFinalPath", p.onFinalPath},
            {"hasKilledOpponent", p.hasKilledOpponent},
            {"pathBlocker", p.pathBlocker},
            {"blockedPathIndex", p.blockedPathIndex},
            {"partner", p.partner},
            {"shiftPathDifference", p.shiftPathDifference}};
}

// Checks a pawn by itself only. Whether its cell, blockade slot and partner fit the rest of the
// match is decided later, when the whole match has been read. The path given ends in a dot, such
// as "pawns.Red[2].".
SavedPawn pawnFromJson(const json& j, const std::string& path) {
    SavedPawn p;
    p.cell = wholeNumber(j, "cell", path, -1, kHighestCell);
    // One more than the highest cell, so a pawn on the last cell can still name the one after it.
    p.nextCell = wholeNumber(j, "nextCell", path, -1, kHighestCell + 1);
    p.onFinalPath = flag(j, "onFinalPath", path);
    p.hasKilledOpponent = flag(j, "hasKilledOpponent", path);
    p.pathBlocker = flag(j, "pathBlocker", path);
    p.blockedPathIndex = wholeNumber(j, "blockedPathIndex", path, 0, kMaxBlockadeSlots - 1);
    // -1 stands for no partner; checkBlockades refuses it for a pawn that is part of a blockade.
    p.partner = wholeNumber(j, "partner", path, -1, rules::kMaxPawns - 1);
    p.shiftPathDifference = wholeNumber(j, "shiftPathDifference", path, 0, rules::kRaceLength);
    return p;
}

// ---------------------------------------------------------------- consistency of a whole match

void checkPawnCells(const SavedMatch& m) {
    for (PawnType colour : kColours) {
        const rules::IndexPlan plan = rules::indexPlanOf(colour);
        const auto& pawns = m.pawns[numberOf(colour)];
        for (std::size_t i = 0; i < pawns.size(); ++i) {
            const int cell = pawns[i].cell;
            // Cells of 0 and below are not on the board and belong to no path. The match's own
            // capture rule goes into the test, so captureBeforeHome must have been read by now.
            if (cell > 0 && !rules::mayStandOn(plan, cell, m.captureBeforeHome))
                refuse(std::string("pawns.") + colourName(colour) + "[" + std::to_string(i) + "].cell",
                       "is " + std::to_string(cell) + ", a cell " + colourName(colour) + " never visits");
        }
    }
}

void checkBlockades(const SavedMatch& m) {
    for (PawnType colour : kColours) {
        const auto& pawns = m.pawns[numberOf(colour)];
        for (std::size_t i = 0; i < pawns.size(); ++i) {
            const SavedPawn& p = pawns[i];
            // The blockade fields of a pawn outside a blockade are not compared with anything.
            if (!p.pathBlocker) continue;
            const std::string field = std::string("pawns.") + colourName(colour) + "[" + std::to_string(i) + "]";
            const auto slot = static_cast<std::size_t>(p.blockedPathIndex);
            // The length is tested before the slot is read: with 4 slots, index 4 is refused
            // without touching the list. A valid index must also lead to the cell the pawn stands
            // on.
            if (slot >= m.blockedIndexes.size() || m.blockedIndexes[slot] != p.cell)
                refuse(field + ".blockedPathIndex", "is not a blockade slot holding the pawn's cell");
            // The partner need not stand on the same cell: when a third pawn joins a blockade and
            // one of the first two walks on, the match itself keeps such a link, and a resume must
            // take every table the match can reach.
            if (p.partner < 0 || static_cast<std::size_t>(p.partner) == i)
                refuse(field + ".partner", "is not another pawn of its colour");
        }
    }
}

void checkPawnsOutOfPlay(const SavedMatch& m) {
    for (PawnType colour : kColours) {
        const auto& pawns = m.pawns[numberOf(colour)];
        // The lists are always full length, so with 2 pawns a colour the entries from index 2 on
        // are spare and must have a cell of 0 or below.
        for (std::size_t i = static_cast<std::size_t>(m.pawnsPerColour); i < pawns.size(); ++i)
            if (pawns[i].cell > 0)
                refuse(std::string("pawns.") + colourName(colour) + "[" + std::to_string(i) + "].cell",
                       "is on the board, but the match plays " + std::to_string(m.pawnsPerColour) + " pawns a colour");
    }
}

// Three records of who has finished must agree: the cleared flags, the finishing order and
// playersLeft. The cleared flags are first held against the pawns' cells, then serve as the
// measure for the other two.
void checkFinishers(const SavedMatch& m) {
    int finished = 0;
    for (PawnType colour : kColours) {
        const auto& pawns = m.pawns[numberOf(colour)];
        // Only the pawns in play have to be home; the spare ones are never on a final cell. The
        // minimum keeps the end within the list.
        const auto playing = pawns.begin() + std::min<std::ptrdiff_t>(m.pawnsPerColour, std::ssize(pawns));
        const bool allHome = std::all_of(pawns.begin(), playing,
                                         [&](const SavedPawn& p) { return p.cell == rules::indexPlanOf(colour).finalCell; });
        const bool cleared = m.cleared[numberOf(colour)];
        if (cleared && !allHome) refuse(std::string("cleared.") + colourName(colour), "is true, but not every pawn is home");
        // Exactly once: a finished colour listed twice fails here just like one not listed.
        const bool listed = std::count(m.finishingOrder.begin(), m.finishingOrder.end(), colour) == 1;
        if (cleared != listed) refuse("finishingOrder", std::string("does not agree with cleared.") + colourName(colour));
        finished += cleared;
    }
    // Catches what the loop lets through: Red listed twice but not cleared counts as not listed,
    // yet the order has 2 entries while 0 colours have finished.
    if (m.finishingOrder.size() != static_cast<std::size_t>(finished)) refuse("finishingOrder", "names a colour twice");
    // Despite its name, playersLeft counts the colours that are done, not those still playing.
    if (m.playersLeft != finished) refuse("playersLeft", "is not the number of colours that have finished");
}

// Runs after checkFinishers, which has shown playersLeft to be the number of finished colours; the
// subtraction at the end relies on that.
void checkTurn(const SavedMatch& m) {
    if (m.seats[numberOf(m.turn)] == PlayerState::None) refuse("turn", "is with an empty seat");
    if (m.cleared[numberOf(m.turn)]) refuse("turn", "is with a colour that has finished");
    const long inPlay = std::count_if(m.seats.begin(), m.seats.end(), [](PlayerState s) { return s != PlayerState::None; });
    if (m.numberOfPlayers != inPlay) refuse("numberOfPlayers", "is not the number of seats in play");
    // At least two colours must still be playing: 4 players with 2 finished may go on, 4 with 3
    // finished may not.
    if (m.numberOfPlayers - m.playersLeft < 2) refuse("playersLeft", "says the match is over");
}

// Reads the text into a throwaway generator just to learn whether it parses; the match keeps the
// text itself.
void checkRandom(const std::string& text) {
    std::istringstream in(text);
    std::mt19937_64 source;
    in >> source;
    // After the state only white space may follow. Skipping it before asking for the end accepts a
    // trailing line break but refuses further numbers or letters.
    if (in.fail() || !(in >> std::ws).eof()) refuse("random", "is not the state of the random source");
}

/// The seats' avatars: a file written before they were kept has none, which is no fault.
void readAvatars(const json& j, SavedMatch& m) {
    const auto found = j.find("avatars");
    if (found == j.end()) return;
    if (!found->is_object()) refuse("avatars", "is not an object");
    for (PawnType colour : kColours) {
        const std::string name = colourName(colour);
        const auto picture = found->find(name);
        // A colour without an entry keeps its empty name, the counterpart of toJson leaving empty
        // names out.
        if (picture == found->end()) continue;
        const auto& known = SavedMatch::kAvatarPictures;
        // Only names from the fixed list are taken, so a file cannot bring in an arbitrary picture
        // name.
        if (!picture->is_string() ||
            std::find(std::begin(known), std::end(known), picture->get<std::string>()) == std::end(known))
            refuse("avatars." + name, "is not an avatar picture");
        m.avatars[numberOf(colour)] = picture->get<std::string>();
    }
}

}  // namespace

// Writes the fields as they are, without the checks fromJson makes. Colours become member names
// rather than positions, so the file does not depend on the colour numbers.
json SavedMatch::toJson() const {
    json seatsJson, strengthsJson, clearedJson, pawnsJson;
    for (PawnType colour : kColours) {
        const char* name = colourName(colour);
        // The enum's number serves as the position in its EnumTraits list, so that list must stay
        // in the order of the numbers, starting at 0; otherwise a wrong name is written without
        // any error.
        seatsJson[name] = platform::EnumTraits<PlayerState>::members[static_cast<int>(seats[numberOf(colour)])].first;
        strengthsJson[name] = platform::EnumTraits<CpuStrength>::members[static_cast<int>(strengths[numberOf(colour)])].first;
        clearedJson[name] = cleared[numberOf(colour)];
        json list = json::array();
        for (const SavedPawn& p : pawns[numberOf(colour)]) list.push_back(pawnToJson(p));
        pawnsJson[name] = list;
    }
    // Made an array at once: a default json is null, and with nobody finished yet that would be
    // written as null, which fromJson refuses as not a list.
    json order = json::array();
    for (PawnType colour : finishingOrder) order.push_back(colourName(colour));
    // Likewise an object from the start, so a match without avatars writes {} and not null.
    json avatarsJson = json::object();
    for (PawnType colour : kColours)
        if (!avatars[numberOf(colour)].empty()) avatarsJson[colourName(colour)] = avatars[numberOf(colour)];
    return {{"version", kVersion},
            {"seats", seatsJson},
            {"avatars", avatarsJson},
            {"strengths", strengthsJson},
            {"styles", {{"token", tokenID}, {"dice", diceID}, {"board", boardID}}},
            {"rules",
             {{"SixGivesAnotherTurn", sixGivesAnotherTurn},
              {"SixAlsoBringsCoinOut", sixAlsoBringsCoinOut},
              {"ShowSafeCell", showSafeCell},
              {"TurnOnKilling", turnOnKilling},
              {"TurnOnReachingHome", turnOnReachingHome},
              {"MustKillAnOpponent", mustKillAnOpponent},
              {"IsLudo2", isLudo2},
              {"PawnsPerColour", pawnsPerColour},
              {"CaptureBeforeHome", captureBeforeHome}}},
            {"turn", colourName(turn)},
            {"dice", {dieOne, dieTwo}},
            {"sameDiceNumbers", sameDiceNumbers},
            {"numberOfPlayers", numberOfPlayers},
            {"playersLeft", playersLeft},
            {"cleared", clearedJson},
            {"blockedIndexes", blockedIndexes},
            {"pawns", pawnsJson},
            {"random", random},
            {"stats", {{"rolls", rolls}, {"moves", moves}, {"finishingOrder", order}}}};
}

// Fills a local match and returns it only after the last check, so a refusal at any point leaves
// no half-read match behind. The first fault found ends the reading; later ones are not reported.
SavedMatch SavedMatch::fromJson(const json& j) {
    if (!j.is_object()) refuse("", "is not an object");
    // Low and high are the same, so exactly this version is taken, neither older nor newer ones.
    // Additions that older files may lack are handled below as optional members instead.
    if (!wholeIn(member(j, "version", ""), kVersion, kVersion)) refuse("version", "is not " + std::to_string(kVersion));
    SavedMatch m;
    const json& seatsJson = member(j, "seats", "");
    const json& clearedJson = member(j, "cleared", "");
    const json& pawnsJson = member(j, "pawns", "");
    for (PawnType colour : kColours) {
        const std::string name = colourName(colour);
        m.seats[numberOf(colour)] = enumValue<PlayerState>(member(seatsJson, name, "seats."), "seats." + name);
        m.cleared[numberOf(colour)] = flag(clearedJson, name, "cleared.");
        const json& list = member(pawnsJson, name, "pawns.");
        // The full number of pawns is required even when the match plays fewer, because toJson
        // writes the spare ones too and checkPawnsOutOfPlay expects them.
        if (!list.is_array() || std::ssize(list) != rules::kMaxPawns)
            refuse("pawns." + name, "is not a list of " + std::to_string(rules::kMaxPawns) + " pawns");
        for (std::size_t i = 0; i < list.size(); ++i)
            m.pawns[numberOf(colour)].push_back(pawnFromJson(list[i], "pawns." + name + "[" + std::to_string(i) + "]."));
    }
    readAvatars(j, m);
    // Matches saved before the CPU strengths were kept play Normal.
    if (j.contains("strengths"))
        for (PawnType colour : kColours) {
            // Optional only as a whole: once "strengths" is there, it must name a strength for all
            // four colours, empty seats included.
            const std::string name = colourName(colour);
            m.strengths[numberOf(colour)] =
                enumValue<CpuStrength>(member(member(j, "strengths", ""), name, "strengths."), "strengths." + name);
        }
    const json& styles = member(j, "styles", "");
    m.tokenID = wholeNumber(styles, "token", "styles.", 0, 2);
    m.diceID = wholeNumber(styles, "dice", "styles.", 0, 2);
    m.boardID = wholeNumber(styles, "board", "styles.", 0, 2);
    const json& r = member(j, "rules", "");
    m.sixGivesAnotherTurn = flag(r, "SixGivesAnotherTurn", "rules.");
    m.sixAlsoBringsCoinOut = flag(r, "SixAlsoBringsCoinOut", "rules.");
    m.showSafeCell = flag(r, "ShowSafeCell", "rules.");
    m.turnOnKilling = flag(r, "TurnOnKilling", "rules.");
    m.turnOnReachingHome = flag(r, "TurnOnReachingHome", "rules.");
    m.mustKillAnOpponent = flag(r, "MustKillAnOpponent", "rules.");
    m.isLudo2 = flag(r, "IsLudo2", "rules.");
    // Matches saved before the pawn count and the capture rule were kept play four, without it.
    if (r.contains("PawnsPerColour"))
        m.pawnsPerColour = wholeNumber(r, "PawnsPerColour", "rules.", rules::kFewestPawns, rules::kMaxPawns);
    if (r.contains("CaptureBeforeHome")) m.captureBeforeHome = flag(r, "CaptureBeforeHome", "rules.");
    m.turn = enumValue<PawnType>(member(j, "turn", ""), "turn");
    const json& dice = member(j, "dice", "");
    // The order matters: the list's length is known before its entries are touched, and the range
    // test proves an entry a whole number of int size before get<int>() hands it to isDieValue.
    if (!dice.is_array() || dice.size() != 2 || !wholeIn(dice[0], 0, rules::kCaptureBonus) ||
        !wholeIn(dice[1], 0, rules::kCaptureBonus) || !rules::isDieValue(dice[0].get<int>()) || !rules::isDieValue(dice[1].get<int>()))
        refuse("dice", "is not a pair of die values");
    m.dieOne = dice[0].get<int>();
    m.dieTwo = dice[1].get<int>();
    m.sameDiceNumbers = flag(j, "sameDiceNumbers", "");
    // These ranges are only the outer limits; checkTurn counts the seats in play and
    // checkFinishers the finished colours to settle the exact values.
    m.numberOfPlayers = wholeNumber(j, "numberOfPlayers", "", 2, 4);
    m.playersLeft = wholeNumber(j, "playersLeft", "", 0, 4);
    const json& slots = member(j, "blockedIndexes", "");
    // The cap comes before the loop, so an overlong list is refused without being copied.
    if (!slots.is_array() || slots.size() > kMaxBlockadeSlots) refuse("blockedIndexes", "is not a list of blockade slots");
    for (const json& v : slots) {
        // -1 is allowed beside the cells, one below the lowest board position.
        if (!wholeIn(v, -1, kHighestCell))
            refuse("blockedIndexes", "holds something that is not a cell");
        m.blockedIndexes.push_back(v.get<int>());
    }
    const json& random = member(j, "random", "");
    if (!random.is_string()) refuse("random", "is not text");
    m.random = random.get<std::string>();
    // Checked while reading, so a damaged state is refused here and not met when the match
    // resumes.
    checkRandom(m.random);
    const json& stats = member(j, "stats", "");
    m.rolls = count(stats, "rolls", "stats.");
    m.moves = count(stats, "moves", "stats.");
    const json& order = member(stats, "finishingOrder", "stats.");
    if (!order.is_array()) refuse("stats.finishingOrder", "is not a list");
    // Repeated colours pass at this point; checkFinishers finds them.
    for (std::size_t i = 0; i < order.size(); ++i)
        m.finishingOrder.push_back(enumValue<PawnType>(order[i], "stats.finishingOrder[" + std::to_string(i) + "]"));
    // These compare fields with one another, so they run once the match is fully read.
    // checkFinishers must come before checkTurn, which builds on its result for playersLeft.
    checkPawnCells(m);
    checkPawnsOutOfPlay(m);
    checkBlockades(m);
    checkFinishers(m);
    checkTurn(m);
    return m;
}

}  // namespace game

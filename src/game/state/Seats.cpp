/*
 * Turns a text list of seats into the shared seat, strength and player-count statics, and says in
 * words what is wrong with a list it refuses. Both public functions go through applySeatsNaming,
 * which also collects the colours it met. The simulator check then reads the statics back to judge
 * the whole table, so it has to parse the list first. An empty returned string means success.
 */
#include "game/state/Seats.h"

#include <set>
#include <sstream>

#include "game/rules/MatchCore.h"
#include "game/state/MatchState.h"

namespace game {
namespace {

PlayerState* seatNamed(const std::string& colour) {
    if (colour == "red") return &UserSelectionStatics::RedPlayerState;
    if (colour == "blue") return &UserSelectionStatics::BluePlayerState;
    if (colour == "yellow") return &UserSelectionStatics::YellowPlayerState;
    if (colour == "green") return &UserSelectionStatics::GreenPlayerState;
    return nullptr;
}

// The match is exact, so "CPU" is refused; on false `out` keeps its value.
bool stateNamed(const std::string& word, PlayerState& out) {
    if (word == "user") out = PlayerState::User;
    else if (word == "cpu") out = PlayerState::Cpu;
    else if (word == "none") out = PlayerState::None;
    else return false;
    return true;
}

// Any name but the first three falls through to green, so call this only with a colour seatNamed
// has accepted.
CpuStrength* strengthOfSeat(const std::string& colour) {
    auto& s = CpuStrengthStatics::byColour;
    if (colour == "red") return &s[static_cast<std::size_t>(PawnType::Red)];
    if (colour == "blue") return &s[static_cast<std::size_t>(PawnType::Blue)];
    if (colour == "yellow") return &s[static_cast<std::size_t>(PawnType::Yellow)];
    return &s[static_cast<std::size_t>(PawnType::Green)];
}

/// applySeats, telling which colours the list names.
std::string applySeatsNaming(const std::string& list, std::set<std::string>& named) {
    std::stringstream in(list);
    std::string item;
    // An empty list yields no items and only the player count is worked out again; an empty item,
    // as in "red=cpu,,blue=cpu", fails the '=' test.
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) return "seat '" + item + "' is not colour=state";
        PlayerState* seat = seatNamed(item.substr(0, eq));
        if (!seat) return "unknown colour '" + item.substr(0, eq) + "' (red, blue, yellow, green)";
        if (!named.insert(item.substr(0, eq)).second) return "colour '" + item.substr(0, eq) + "' is named twice";
        // A CPU seat may name its strength: "cpu:hard".
        std::string word = item.substr(eq + 1);
        CpuStrength strength = CpuStrength::Normal;
        // For "red=cpu:hard", "hard" goes into `strength` and the word is cut to "cpu" before
        // stateNamed sees it.
        if (const auto colon = word.find(':'); colon != std::string::npos) {
            if (!rules::strengthNamed(word.substr(colon + 1).c_str(), strength))
                return "unknown strength '" + word.substr(colon + 1) + "' in '" + item + "' (normal, easy, hard)";
            word.resize(colon);
            if (word != "cpu") return "only a cpu seat has a strength: '" + item + "'";
        }
        PlayerState state{};
        if (!stateNamed(word, state)) return "unknown seat state '" + word + "' (user, cpu, cpu:easy, cpu:hard, none)";
        *seat = state;
        // A plain "cpu" puts the strength back to Normal, replacing one from an earlier list; user
        // and none leave it alone.
        if (state == PlayerState::Cpu) *strengthOfSeat(item.substr(0, eq)) = strength;
    }
    int inPlay = 0;
    // Counts all four seats as they now stand, since a colour the list left out keeps its state
    // and may be in play.
    for (const char* c : {"red", "blue", "yellow", "green"}) inPlay += *seatNamed(c) != PlayerState::None;
    AppController::numberOfPlayers = inPlay;
    return {};
}

}  // namespace

std::string applySeats(const std::string& list) {
    std::set<std::string> named;
    return applySeatsNaming(list, named);
}

std::string simulatorSeatsProblem(const std::string& list) {
    if (list.empty()) return {};  // four CPU seats
    std::set<std::string> named;
    if (std::string error = applySeatsNaming(list, named); !error.empty()) return error;
    std::string users, unnamed;
    int cpus = 0;
    for (const char* colour : {"red", "blue", "yellow", "green"}) {
        if (!named.contains(colour))
            unnamed += (unnamed.empty() ? "" : ", ") + std::string(colour);
        else if (*seatNamed(colour) == PlayerState::User)
            users += (users.empty() ? "" : ", ") + std::string(colour);
        cpus += *seatNamed(colour) == PlayerState::Cpu;
    }
    // Nobody would ever tap for a person, and a seat left out would be one: the match would wait
    // for ever.
    if (!users.empty()) return "the simulator plays cpu seats only, and " + users + " would be a user";
    if (!unnamed.empty()) return "the simulator needs every colour given as cpu or none; missing: " + unnamed;
    // Every colour is named and none is a user by now, so a count of zero can only mean four times
    // none.
    if (cpus == 0) return "every seat is none: there is no match to play";
    return {};
}

}  // namespace game

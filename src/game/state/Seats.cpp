/*
 * Applies a text such as "red=user,blue=cpu" to the seat statics and recounts the seats in play,
 * returning an empty string on success or a message about the first item it could not read.
 */
#include "game/state/Seats.h"

#include <sstream>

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

bool stateNamed(const std::string& word, PlayerState& out) {
    if (word == "user") out = PlayerState::User;
    else if (word == "cpu") out = PlayerState::Cpu;
    else if (word == "none") out = PlayerState::None;
    else return false;
    return true;
}

}  // namespace

std::string applySeats(const std::string& list) {
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        // Splits at the first equals sign, so "red=cpu=x" has the state "cpu=x" and is refused.
        // Spaces are not trimmed: " blue" is an unknown colour.
        const auto eq = item.find('=');
        if (eq == std::string::npos) return "seat '" + item + "' is not colour=state";
        PlayerState* seat = seatNamed(item.substr(0, eq));
        if (!seat) return "unknown colour '" + item.substr(0, eq) + "' (red, blue, yellow, green)";
        PlayerState state{};
        if (!stateNamed(item.substr(eq + 1), state))
            return "unknown seat state '" + item.substr(eq + 1) + "' (user, cpu, none)";
        *seat = state;
    }
    // Counts all four seats, not just the listed ones: "green=none" with the others at User gives
    // 3.
    int inPlay = 0;
    for (const char* c : {"red", "blue", "yellow", "green"}) inPlay += *seatNamed(c) != PlayerState::None;
    AppController::numberOfPlayers = inPlay;
    return {};
}

}  // namespace game

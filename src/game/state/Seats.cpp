#include "game/state/Seats.h"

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

bool stateNamed(const std::string& word, PlayerState& out) {
    if (word == "user") out = PlayerState::User;
    else if (word == "cpu") out = PlayerState::Cpu;
    else if (word == "none") out = PlayerState::None;
    else return false;
    return true;
}

CpuStrength* strengthOfSeat(const std::string& colour) {
    auto& s = CpuStrengthStatics::byColour;
    if (colour == "red") return &s[static_cast<std::size_t>(PawnType::Red)];
    if (colour == "blue") return &s[static_cast<std::size_t>(PawnType::Blue)];
    if (colour == "yellow") return &s[static_cast<std::size_t>(PawnType::Yellow)];
    return &s[static_cast<std::size_t>(PawnType::Green)];
}

}  // namespace

std::string applySeats(const std::string& list) {
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) return "seat '" + item + "' is not colour=state";
        PlayerState* seat = seatNamed(item.substr(0, eq));
        if (!seat) return "unknown colour '" + item.substr(0, eq) + "' (red, blue, yellow, green)";
        // A CPU seat may name its strength: "cpu:hard".
        std::string word = item.substr(eq + 1);
        CpuStrength strength = CpuStrength::Normal;
        if (const auto colon = word.find(':'); colon != std::string::npos) {
            if (!rules::strengthNamed(word.substr(colon + 1).c_str(), strength))
                return "unknown strength '" + word.substr(colon + 1) + "' in '" + item + "' (normal, easy, hard)";
            word.resize(colon);
            if (word != "cpu") return "only a cpu seat has a strength: '" + item + "'";
        }
        PlayerState state{};
        if (!stateNamed(word, state)) return "unknown seat state '" + word + "' (user, cpu, cpu:easy, cpu:hard, none)";
        *seat = state;
        if (state == PlayerState::Cpu) *strengthOfSeat(item.substr(0, eq)) = strength;
    }
    int inPlay = 0;
    for (const char* c : {"red", "blue", "yellow", "green"}) inPlay += *seatNamed(c) != PlayerState::None;
    AppController::numberOfPlayers = inPlay;
    return {};
}

}  // namespace game

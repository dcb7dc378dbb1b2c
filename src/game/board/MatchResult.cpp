/*
 * Writes the final standings into the dialog's place texts whenever it is enabled. The lines are
 * rebuilt from MatchStats::finishingOrder and the seat states each time, then matched to the text
 * nodes by index.
 */
#include "game/board/MatchResult.h"

#include <algorithm>
#include <string>

#include "game/state/MatchState.h"
#include "game/state/MatchStats.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiText.h"
#include "platform/core/Node.h"

namespace game {
namespace {

constexpr PawnType kTurnOrder[] = {PawnType::Red, PawnType::Blue, PawnType::Yellow, PawnType::Green};

// Takes a place counted from 0: 0 gives "1st", and 4 would give "5th" through the fallback.
std::string placeName(std::size_t place) {
    static const char* const names[] = {"1st", "2nd", "3rd", "4th"};
    return place < 4 ? names[place] : std::to_string(place + 1) + "th";
}

/// The lines of the result: finishers first, then the seats still in play, in turn order.
std::vector<std::string> resultLines() {
    std::vector<std::string> lines;
    const auto& finished = MatchStats::finishingOrder;
    for (std::size_t i = 0; i < finished.size(); ++i) lines.push_back(placeName(i) + "   " + seatLabel(finished[i]));
    for (PawnType colour : kTurnOrder) {
        if (seatOf(colour) == PlayerState::None) continue;
        // This colour already has a numbered line from the loop above.
        if (std::find(finished.begin(), finished.end(), colour) != finished.end()) continue;
        lines.push_back(seatLabel(colour) + "   did not finish");
    }
    return lines;
}

}  // namespace

// Depends on the seat's present state, so the seats must still be set when the dialog opens.
std::string seatLabel(PawnType colour) {
    return std::string(colourName(colour)) + (seatOf(colour) == PlayerState::Cpu ? " (CPU)" : "");
}

void MatchResult::describe(platform::Describer<MatchResult>& d) { d.field("places", &MatchResult::places); }

void MatchResult::onEnable() {
    const std::vector<std::string> lines = resultLines();
    for (std::size_t i = 0; i < places.size(); ++i) {
        platform::Node* place = places[i].get();
        auto* text = place ? place->get<platform::UiText>() : nullptr;
        // Places beyond the last line are emptied, so no text from an earlier opening or the scene
        // remains.
        if (text) text->text = i < lines.size() ? lines[i] : std::string();
    }
}

DT_REGISTER_CLASS(MatchResult);

}  // namespace game

/*
 * Turns the recorded finishing order and the current seat states into the texts, avatars and cheer
 * of the result dialog. On every enable it builds a fresh list of lines and gives line i to place
 * i, so the order of the list is the order on screen. Nothing is kept between openings, so the
 * finishing order must be complete before the dialog is enabled.
 */
#include "game/board/MatchResult.h"

#include <algorithm>
#include <string>

#include "game/state/MatchState.h"
#include "game/state/MatchStats.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiImage.h"
#include "platform/components/UiText.h"
#include "platform/core/Node.h"

namespace game {
namespace {

constexpr PawnType kTurnOrder[] = {PawnType::Red, PawnType::Blue, PawnType::Yellow, PawnType::Green};

// `place` counts from zero: 0 gives "1st", 3 gives "4th", and 4 takes the number form, "5th".
std::string placeName(std::size_t place) {
    static const char* const names[] = {"1st", "2nd", "3rd", "4th"};
    return place < 4 ? names[place] : std::to_string(place + 1) + "th";
}

struct ResultLine {
    PawnType colour;
    std::string text;
};

/// The lines of the result: finishers first, then the seats still in play, in turn order.
std::vector<ResultLine> resultLines() {
    std::vector<ResultLine> lines;
    const auto& finished = MatchStats::finishingOrder;
    for (std::size_t i = 0; i < finished.size(); ++i)
        lines.push_back({finished[i], placeName(i) + "   " + seatLabel(finished[i])});
    for (PawnType colour : kTurnOrder) {
        if (seatOf(colour) == PlayerState::None) continue;
        // Finishers already have a line from the loop above, so skipping them keeps each colour to
        // one line.
        if (std::find(finished.begin(), finished.end(), colour) != finished.end()) continue;
        lines.push_back({colour, seatLabel(colour) + "   did not finish"});
    }
    return lines;
}

void setText(const platform::NodeRef& n, const std::string& line) {
    // An empty line is written too, which wipes a text left from an earlier opening.
    if (auto* text = n ? n->get<platform::UiText>() : nullptr) text->text = line;
}

// A null `line` empties the picture and disables it, so a place without a result shows no avatar.
void showAvatar(platform::Node& place, const ResultLine* line) {
    platform::Node* avatar = place.childCount() > 0 ? place.child(0) : nullptr;
    auto* picture = avatar ? avatar->get<platform::UiImage>() : nullptr;
    if (!picture) return;
    picture->sprite = line ? avatarSlotOf(line->colour) : nullptr;
    picture->setEnabled(picture->sprite != nullptr);
}

// Only the first finisher counts: a person who comes second behind a CPU seat gives false.
bool personWon() {
    const auto& finished = MatchStats::finishingOrder;
    return !finished.empty() && seatOf(finished.front()) == PlayerState::User;
}

}  // namespace

std::string seatLabel(PawnType colour) {
    return std::string(colourName(colour)) + (seatOf(colour) == PlayerState::Cpu ? " (CPU)" : "");
}

void MatchResult::describe(platform::Describer<MatchResult>& d) {
    d.field("places", &MatchResult::places);
    d.field("title", &MatchResult::title);
    d.field("subtitle", &MatchResult::subtitle);
    d.field("celebration", &MatchResult::celebration);
}

void MatchResult::onEnable() {
    const std::vector<ResultLine> lines = resultLines();
    for (std::size_t i = 0; i < places.size(); ++i) {
        platform::Node* place = places[i].get();
        if (!place) continue;
        // With two lines and four places, places 2 and 3 get null and are cleared.
        const ResultLine* line = i < lines.size() ? &lines[i] : nullptr;
        setText(places[i], line ? line->text : std::string());
        showAvatar(*place, line);
    }
    const bool cheer = personWon();
    setText(title, cheer ? "You won!" : "Game Over");
    // front() is read only when `cheer` is true, which implies a non-empty finishing order.
    setText(subtitle, cheer ? std::string(colourName(MatchStats::finishingOrder.front())) + " finished first" : "");
    if (platform::Node* fireworks = celebration.get()) fireworks->setActive(cheer);
}

DT_REGISTER_CLASS(MatchResult);

}  // namespace game

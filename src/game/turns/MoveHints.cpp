/*
 * Puts up a line of text for a seat and takes it down after kShownSeconds, or as soon as that
 * seat's turn begins. show switches the seat's node on and notes the time, which update compares
 * with the game clock each frame. A seat whose node reference is empty is passed over.
 */
#include "game/turns/MoveHints.h"

#include <algorithm>

#include "platform/components/UiImage.h"
#include "platform/components/UiText.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace game {

void MoveHints::describe(platform::Describer<MoveHints>& d) {
    d.field("RedHint", &MoveHints::RedHint);
    d.field("BlueHint", &MoveHints::BlueHint);
    d.field("YellowHint", &MoveHints::YellowHint);
    d.field("GreenHint", &MoveHints::GreenHint);
}

platform::NodeRef& MoveHints::hintOf(PawnType colour) {
    return byColour(colour, GreenHint, YellowHint, RedHint, BlueHint);
}

void MoveHints::show(PawnType colour, const std::string& line) {
    platform::Node* hint = hintOf(colour).get();
    if (!hint) return;
    const auto lines = static_cast<float>(1 + std::count(line.begin(), line.end(), '\n'));
    if (auto* text = hint->get<platform::UiText>()) {
        // Height counts in font sizes: at size 20 one line gives 40 and two give 68. The pill
        // takes the same height as the text.
        text->text = line;
        // The pill grows by a line for a second line.
        const float height = text->fontSize * (2.0f + 1.4f * (lines - 1));
        text->size.y = height;
        if (auto* pill = hint->get<platform::UiImage>()) pill->size.y = height;
    }
    hint->setActive(true);
    // Showing a line again restarts its time.
    shownAt_[static_cast<std::size_t>(colour)] = platform::Time::time();
}

void MoveHints::update() {
    // The scaled clock: a paused match keeps its line for when it goes on.
    for (PawnType colour : {PawnType::Green, PawnType::Yellow, PawnType::Red, PawnType::Blue}) {
        platform::Node* hint = hintOf(colour).get();
        if (hint && hint->activeSelf() &&
            platform::Time::time() - shownAt_[static_cast<std::size_t>(colour)] >= kShownSeconds)
            hint->setActive(false);
    }
}

void MoveHints::turnBegins(PawnType colour) {
    if (platform::Node* hint = hintOf(colour).get()) hint->setActive(false);
}

}  // namespace game

using game::MoveHints;
DT_REGISTER_CLASS(MoveHints);

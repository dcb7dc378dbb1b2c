/*
 * Looks up a seat's hint node by colour, fills in its text and switches it on, or switches all
 * four off, passing over nodes that are not set.
 */
#include "game/turns/MoveHints.h"

#include "platform/components/UiText.h"
#include "platform/core/Node.h"

namespace game {

void MoveHints::describe(platform::Describer<MoveHints>& d) {
    d.field("RedHint", &MoveHints::RedHint);
    d.field("BlueHint", &MoveHints::BlueHint);
    d.field("YellowHint", &MoveHints::YellowHint);
    d.field("GreenHint", &MoveHints::GreenHint);
    d.method("HideAll", &MoveHints::HideAll);
}

platform::NodeRef& MoveHints::hintOf(PawnType colour) {
    // The colours stand in another order here than in the fields; swapping two would put a line
    // under the wrong seat.
    return byColour(colour, GreenHint, YellowHint, RedHint, BlueHint);
}

void MoveHints::show(PawnType colour, const std::string& line) {
    platform::Node* hint = hintOf(colour).get();
    if (!hint) return;
    if (auto* text = hint->get<platform::UiText>()) text->text = line;
    hint->setActive(true);
}

void MoveHints::HideAll() {
    for (platform::NodeRef* hint : {&RedHint, &BlueHint, &YellowHint, &GreenHint})
        if (platform::Node* n = hint->get()) n->setActive(false);
}

}  // namespace game

using game::MoveHints;
DT_REGISTER_CLASS(MoveHints);

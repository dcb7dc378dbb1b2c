/*
 * Handles the choice between two variants, held in the shared flag AppController::IsLudo2, and
 * shows its effect on the nodes. A press sets the flag, shows the pressed button's mark and hides
 * its sibling's. On start, nodes with IsTrueOnSelection restore their mark from the flag, while
 * the others may swap their sprite; then nodes of an empty seat are greyed out.
 */
#include "app/setup/LudoSelection.h"

#include "app/setup/NodeSprite.h"
#include "app/setup/SeatRecord.h"
#include "platform/core/Node.h"

namespace game {

void LudoSelection::describe(platform::Describer<LudoSelection>& d) {
    d.field("Ludo2", &LudoSelection::Ludo2);
    d.field("IsTrueOnSelection", &LudoSelection::IsTrueOnSelection);
    d.field("isGreen", &LudoSelection::isGreen);
    d.field("isRed", &LudoSelection::isRed);
    d.field("isYellow", &LudoSelection::isYellow);
    d.field("isBlue", &LudoSelection::isBlue);
    d.method("Selection", &LudoSelection::Selection);
    d.method("NoSelection", &LudoSelection::NoSelection);
}

// Meant for the button at index 1: it clears the mark of sibling 0, as NoSelection does the
// reverse.
void LudoSelection::Selection() {
    AppController::IsLudo2 = true;
    showMark(true);
    showSiblingMark(0, false);
}

void LudoSelection::NoSelection() {
    showMark(true);
    showSiblingMark(1, false);
    AppController::IsLudo2 = false;
}

// The mark must be the node's first child.
void LudoSelection::showMark(bool shown) const { setup::setActive(node()->child(0), shown); }

void LudoSelection::showSiblingMark(std::size_t sibling, bool shown) const {
    const platform::Node* parent = node()->parent();
    const platform::Node* button = parent ? parent->child(sibling) : nullptr;
    setup::setActive(button ? button->child(0) : nullptr, shown);
}

void LudoSelection::start() {
    // The choice lives for the process: a button marks the variant a previous visit chose.
    if (IsTrueOnSelection) showMark(isSecondVariantButton() == AppController::IsLudo2);
    // With the flag unset, the node keeps the sprite its scene gave it.
    if (AppController::IsLudo2 && !IsTrueOnSelection) setup::showSprite(node(), Ludo2);
    // Comes last, since it hides all children, including a mark shown above.
    greyOutIfEmpty();
}

// Position under the parent decides the variant. With IsLudo2 false, child 0 compares false with
// false and is marked, while child 1 compares true with false and is not.
bool LudoSelection::isSecondVariantButton() const {
    const platform::Node* parent = node()->parent();
    return parent && parent->child(1) == node();
}

void LudoSelection::greyOutIfEmpty() {
    setup::forEachFlaggedSeat({{isGreen, PawnType::Green}, {isRed, PawnType::Red}, {isBlue, PawnType::Blue},
                               {isYellow, PawnType::Yellow}},
                              [this](PawnType seat) {
                                  if (setup::seatStateOf(seat) != PlayerState::None) return;
                                  setup::tintSprite(node(), setup::kEmptySeatTint);
                                  for (std::size_t i = 0; i < node()->childCount(); ++i) node()->child(i)->setActive(false);
                              });
}

}  // namespace game

using game::LudoSelection;
DT_REGISTER_CLASS(LudoSelection);

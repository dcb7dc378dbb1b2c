/*
 * Tests the dialog flag before the tap, so a tap meant for an open dialog does not also open this
 * one.
 */
#include "app/dialogs/PauseDialogue.h"

#include "app/dialogs/SceneLinks.h"
#include "game/state/MatchState.h"

namespace game {

void PauseDialogue::describe(platform::Describer<PauseDialogue>& d) {
    d.field("Dialogue", &PauseDialogue::Dialogue);
}

void PauseDialogue::update() {
    if (!AppController::_isDialogue && tapOnNode(*node())) setNodeActive(Dialogue, true);
}

}  // namespace game

using game::PauseDialogue;
DT_REGISTER_CLASS(PauseDialogue);

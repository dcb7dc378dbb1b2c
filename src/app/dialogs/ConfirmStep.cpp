/*
 * Switches the question on or off on a released tap, and ignores the tap while the dialog flag is
 * down.
 */
#include "app/dialogs/ConfirmStep.h"

#include "app/dialogs/SceneLinks.h"

namespace game {

void ConfirmStep::describe(platform::Describer<ConfirmStep>& d) {
    d.field("Question", &ConfirmStep::Question);
    d.field("show", &ConfirmStep::show);
}

void ConfirmStep::onTapReleased() {
    if (AppController::_isDialogue) setNodeActive(Question, show);
}

}  // namespace game

using game::ConfirmStep;
DT_REGISTER_CLASS(ConfirmStep);

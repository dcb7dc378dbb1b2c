/*
 * Polls for the back key's release; the inherited onEnable raises the flag again when the node is
 * next switched on.
 */
#include "app/dialogs/DialogOn.h"

#include "game/state/MatchState.h"
#include "platform/core/Node.h"
#include "platform/input/Input.h"

namespace game {

void DialogOn::describe(platform::Describer<DialogOn>&) {}

void DialogOn::update() {
    if (!platform::Input::backKeyUp()) return;
    AppController::_isDialogue = false;
    node()->setActive(false);
}

}  // namespace game

using game::DialogOn;
DT_REGISTER_CLASS(DialogOn);

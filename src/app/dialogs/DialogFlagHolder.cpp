/*
 * Ties one shared flag, a plain bool, to the node being enabled.
 */
#include "app/dialogs/DialogFlagHolder.h"

#include "game/state/MatchState.h"

namespace game {

void DialogFlagHolder::onEnable() { AppController::_isDialogue = true; }

void DialogFlagHolder::onDisable() { AppController::_isDialogue = false; }

}  // namespace game

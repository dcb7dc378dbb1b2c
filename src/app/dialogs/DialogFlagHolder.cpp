/*
 * Keeps a shared list of open dialogs and derives the dialog flag from it.
 */
#include "app/dialogs/DialogFlagHolder.h"

#include <algorithm>

#include "game/state/MatchState.h"

namespace game {

// A destroyed holder must not stay listed as a dangling pointer.
DialogFlagHolder::~DialogFlagHolder() { std::erase(open_, this); }

void DialogFlagHolder::onEnable() {
    if (std::find(open_.begin(), open_.end(), this) == open_.end()) open_.push_back(this);
    AppController::_isDialogue = true;
}

void DialogFlagHolder::onDisable() {
    std::erase(open_, this);
    AppController::_isDialogue = !open_.empty();
}

}  // namespace game

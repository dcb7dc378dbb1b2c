/*
 * Looks the turn manager up once at start; a tap while the dialog flag is up resets the time scale
 * even if no manager was found.
 */
#include "app/dialogs/Restart.h"

#include "app/dialogs/SceneLinks.h"
#include "platform/core/Time.h"

namespace game {

void Restart::describe(platform::Describer<Restart>& d) { d.field("level", &Restart::level); }

void Restart::start() { gameManager = sceneTurnManager(); }

void Restart::update() {
    if (!AppController::_isDialogue || !tapOnNode(*node())) return;
    platform::Time::setTimeScale(1);
    if (gameManager) gameManager->LoadScene(level);
}

}  // namespace game

using game::Restart;
DT_REGISTER_CLASS(Restart);

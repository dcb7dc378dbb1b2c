#include "app/dialogs/Restart.h"

#include "app/dialogs/SceneLinks.h"
#include "game/state/SceneIndex.h"
#include "game/turns/MatchResume.h"
#include "platform/core/Time.h"

namespace game {

void Restart::describe(platform::Describer<Restart>& d) { d.field("level", &Restart::level); }

void Restart::start() { gameManager = sceneTurnManager(); }

void Restart::update() {
    if (!AppController::_isDialogue || !tapOnNode(*node())) return;
    platform::Time::setTimeScale(1);
    // The button that restarts the match leaves the save to the new match's first turn.
    if (gameManager && gameManager->isGamePlay && level != kGameScene) resume::matchEnded();  // abandoned
    if (gameManager) gameManager->LoadScene(level);
}

}  // namespace game

using game::Restart;
DT_REGISTER_CLASS(Restart);

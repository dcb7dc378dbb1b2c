/*
 * Polls for a tap each frame and clears the shared dialog flag before looking for the animator, so
 * the flag drops even when a parent or the animator is missing.
 */
#include "app/dialogs/QuitGame.h"

#include "app/dialogs/SceneLinks.h"
#include "platform/components/Animator.h"

namespace game {

void QuitGame::describe(platform::Describer<QuitGame>&) {}

void QuitGame::update() {
    if (!tapOnNode(*node())) return;
    AppController::_isDialogue = false;
    platform::Node* parent = node()->parent();
    platform::Node* dialog = parent ? parent->parent() : nullptr;
    if (platform::Animator* animator = dialog ? dialog->get<platform::Animator>() : nullptr)
        animator->setTrigger("Out");
}

}  // namespace game

using game::QuitGame;
DT_REGISTER_CLASS(QuitGame);

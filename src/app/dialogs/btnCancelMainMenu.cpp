/*
 * Checks the flag before the tap, then hides the dialog and clears the flag, so that the next
 * main-menu back press toggles it to true again.
 */
#include "app/dialogs/btnCancelMainMenu.h"

#include "app/dialogs/SceneLinks.h"
#include "app/flow/TerminateScene.h"

namespace game {

void btnCancelMainMenu::describe(platform::Describer<btnCancelMainMenu>& d) {
    d.field("Dialog", &btnCancelMainMenu::Dialog);
}

void btnCancelMainMenu::update() {
    if (!TerminateScene::isRatus || !tapOnNode(*node())) return;
    setNodeActive(Dialog, false);
    TerminateScene::isRatus = false;
}

}  // namespace game

using game::btnCancelMainMenu;
DT_REGISTER_CLASS(btnCancelMainMenu);

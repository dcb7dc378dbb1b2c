/*
 * Polls for a tap on its own node every frame and quits without consulting the dialog flag.
 */
#include "app/dialogs/mainMenueBtnQuit.h"

#include "app/dialogs/SceneLinks.h"
#include "platform/core/Time.h"

namespace game {

void mainMenueBtnQuit::describe(platform::Describer<mainMenueBtnQuit>&) {}

void mainMenueBtnQuit::update() {
    if (tapOnNode(*node())) platform::Application::quit();
}

}  // namespace game

using game::mainMenueBtnQuit;
DT_REGISTER_CLASS(mainMenueBtnQuit);

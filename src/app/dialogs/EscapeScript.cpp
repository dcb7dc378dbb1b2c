/*
 * Answers the back key in one of two ways, chosen by isMainMenu. On the menu it opens or closes
 * dialogs, picking between two by the "Rated" preference. On other screens it hands the scene
 * change to the turn manager looked up in awake.
 */
#include "app/dialogs/EscapeScript.h"

#include <algorithm>

#include "app/dialogs/SceneLinks.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"

namespace game {

void EscapeScript::describe(platform::Describer<EscapeScript>& d) {
    d.field("GoToLevel", &EscapeScript::GoToLevel);
    d.field("isMainMenu", &EscapeScript::isMainMenu);
    d.field("BackAllowd", &EscapeScript::BackAllowd);
    d.field("rateUsDialog", &EscapeScript::rateUsDialog);
    d.field("quitdialog", &EscapeScript::quitdialog);
    d.field("redWins", &EscapeScript::redWins);
    d.field("greenWins", &EscapeScript::greenWins);
    d.field("blueWins", &EscapeScript::blueWins);
    d.field("yellowWins", &EscapeScript::yellowWins);
    d.staticField("isRatus", &EscapeScript::isRatus);
}

void EscapeScript::awake() {
    // Written without a save of its own: the store's next save carries it to the file.
    platform::Engine::current().prefs().setInt("FirstBootUp", 1);
    gameManager = sceneTurnManager();
}

void EscapeScript::update() {
    if (!platform::Input::backKeyUp() || !BackAllowd) return;
    if (isMainMenu)
        toggleMenuDialog();
    else
        leaveScreen();
}

void EscapeScript::toggleMenuDialog() {
    isRatus = !isRatus;
    // A missing preference reads as 0, so a new player gets the rate dialog.
    const bool rated = platform::Engine::current().prefs().getInt("Rated", 0) != 0;
    // A reference to the member itself, so the list below points at the real dialog handle.
    const platform::NodeRef& dialog = rated ? quitdialog : rateUsDialog;
    const platform::NodeRef* closing[] = {&redWins, &greenWins, &blueWins, &yellowWins, &dialog};
    const bool anyOpen = std::any_of(std::begin(closing), std::end(closing),
                                     [](const platform::NodeRef* n) { return isNodeOn(*n); });
    // One release either opens or closes, never both: with greenWins on and the dialog off, it
    // closes greenWins, and the dialog opens only on a later release.
    if (!anyOpen) {
        setNodeActive(dialog, true);
        return;
    }
    for (const platform::NodeRef* n : closing) setNodeActive(*n, false);
}

void EscapeScript::leaveScreen() {
    if (gameManager) gameManager->LoadScene(GoToLevel);
    // Set on the way out of any screen that is not the main menu.
    AppController::notFromSplash = true;
}

}  // namespace game

using game::EscapeScript;
DT_REGISTER_CLASS(EscapeScript);

/*
 * Polls for a tap ending on its node, then closes the dialog and lowers the flag that makes the
 * sound and music switches ignore taps.
 */
#include "app/dialogs/QuitDialogCancel.h"

#include "app/dialogs/SceneLinks.h"
#include "app/flow/TerminateScene.h"

namespace game {

void QuitDialogCancel::describe(platform::Describer<QuitDialogCancel>& d) {
    d.field("parent", &QuitDialogCancel::parent);
}

void QuitDialogCancel::update() {
    if (!tapReleaseOnNode(*node())) return;
    setNodeActive(parent, false);
    TerminateScene::isRatus = false;
}

}  // namespace game

using game::QuitDialogCancel;
DT_REGISTER_CLASS(QuitDialogCancel);

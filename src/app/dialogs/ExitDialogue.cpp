#include "app/dialogs/ExitDialogue.h"

#include "app/dialogs/SceneLinks.h"
#include "platform/core/Time.h"

namespace game {

void ExitDialogue::describe(platform::Describer<ExitDialogue>& d) {
    d.field("Dialogue", &ExitDialogue::Dialogue);
    d.field("Istrue", &ExitDialogue::Istrue);
}

void ExitDialogue::update() {
    if (Istrue) return;
    // The pause lasts exactly as long as its dialog, however it opened (the button or the back
    // key) and however it closed: CPU seats never play on under an open pause dialog.
    const bool open = isNodeOn(Dialogue);
    if (open == stoppedTheClock) return;
    stoppedTheClock = open;
    platform::Time::setTimeScale(open ? 0 : 1);
}

void ExitDialogue::onTapReleased() {
    platform::Time::setTimeScale(0);
    setNodeActive(Dialogue, true);
    stoppedTheClock = !Istrue;
    if (!Istrue) return;
    // The resume button opens the dialog it sits in for a moment too: its flag holder hears the
    // switch on and the switch off, so the dialog flag ends lowered.
    platform::Time::setTimeScale(1);
    setNodeActive(Dialogue, false);
}

}  // namespace game

using game::ExitDialogue;
DT_REGISTER_CLASS(ExitDialogue);

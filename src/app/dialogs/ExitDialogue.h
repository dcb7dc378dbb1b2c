#pragma once

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The pause button (`Istrue` false): stops the game clock and opens `Dialogue`. The resume
/// button (`Istrue` true) of the same dialog: the clock runs again and `Dialogue` closes. Both
/// answer a tap released on their node. The pause button also keeps the clock stopped exactly while
/// its dialog is open: opened by the back key, the match pauses too; closed some other way, the
/// clock runs again.
class ExitDialogue : public platform::Behaviour {
public:
    platform::NodeRef Dialogue;
    bool Istrue = false;

    static void describe(platform::Describer<ExitDialogue>& d);
    void update() override;
    void onTapReleased() override;

private:
    bool stoppedTheClock = false;
};

}  // namespace game

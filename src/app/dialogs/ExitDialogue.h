#pragma once

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The pause button (`Istrue` false): stops the game clock and opens `Dialogue`. The resume
/// button (`Istrue` true) of the same dialog: the clock runs again and `Dialogue` closes. Both
/// answer a tap released on their node. A pause lasts no longer than its dialog: closed some other
/// way (the back key), the clock runs again.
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

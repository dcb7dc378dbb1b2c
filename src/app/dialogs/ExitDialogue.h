#pragma once

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The pause button (`Istrue` false): stops the game clock and opens `Dialogue`. The resume
/// button (`Istrue` true) of the same dialog: the clock runs again and `Dialogue` closes. Both
/// answer a tap released on their node.
class ExitDialogue : public platform::Behaviour {
public:
    platform::NodeRef Dialogue;
    bool Istrue = false;

    static void describe(platform::Describer<ExitDialogue>& d);
    void onTapReleased() override;
};

}  // namespace game

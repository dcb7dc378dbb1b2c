#pragma once

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// Opens `Dialogue` on a tap on its node, without stopping the game clock; no tap counts while
/// another dialog is open.
class PauseDialogue : public platform::Behaviour {
public:
    platform::NodeRef Dialogue;

    static void describe(platform::Describer<PauseDialogue>& d);
    void update() override;
};

}  // namespace game

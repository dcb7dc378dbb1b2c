#pragma once

#include "platform/core/Component.h"

namespace game {

/// What every dialog node's flag holder does: while the node is on, AppController._isDialogue is
/// raised, so board and set-up input leave the taps to the dialog. The registered holders
/// (DialogBoxes, DialogOn, BoolTrue) derive from it; it is no behaviour of its own.
class DialogFlagHolder : public platform::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game

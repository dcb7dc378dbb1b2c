#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace game {

/// What every dialog node's flag holder does: while the node is on, AppController._isDialogue is
/// raised, so board and set-up input leave the taps to the dialog. The registered holders
/// (DialogBoxes, DialogOn, BoolTrue) derive from it; it is no behaviour of its own.
///
/// Dialogs open over each other (the rate prompt over the game-over dialog): closing one lowers the
/// flag only when no other holder is still on, so the dialog below keeps answering its buttons.
class DialogFlagHolder : public platform::Behaviour {
public:
    ~DialogFlagHolder() override;
    void onEnable() override;
    void onDisable() override;

private:
    static inline std::vector<const DialogFlagHolder*> open_;
};

}  // namespace game

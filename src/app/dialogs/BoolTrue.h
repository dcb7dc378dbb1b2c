#pragma once

#include "app/dialogs/DialogFlagHolder.h"
#include "platform/core/Registry.h"

namespace game {

/// Marks a dialog node that greets the player with its own sound (when music is on) as it opens.
class BoolTrue : public DialogFlagHolder {
public:
    static void describe(platform::Describer<BoolTrue>& d);
    void onEnable() override;
};

}  // namespace game

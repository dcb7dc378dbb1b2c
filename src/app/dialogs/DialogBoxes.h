#pragma once

#include "app/dialogs/DialogFlagHolder.h"
#include "platform/core/Registry.h"

namespace game {

/// Marks a dialog node: the dialog flag is up while the node is on.
class DialogBoxes : public DialogFlagHolder {
public:
    static void describe(platform::Describer<DialogBoxes>& d);
};

}  // namespace game

#pragma once

#include "app/dialogs/DialogFlagHolder.h"
#include "platform/core/Registry.h"

namespace game {

/// Marks a dialog node that the back key closes: a release of the key switches the node off and
/// lowers the dialog flag. Other back-key handlers of the screen see the same release.
class DialogOn : public DialogFlagHolder {
public:
    static void describe(platform::Describer<DialogOn>& d);
    void update() override;
};

}  // namespace game

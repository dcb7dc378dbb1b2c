#pragma once

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The cancel button of a main-menu dialog: when a tap ends on it, `parent` (the dialog) closes
/// and the menu back key's flag is lowered.
class QuitDialogCancel : public platform::Behaviour {
public:
    platform::NodeRef parent;

    static void describe(platform::Describer<QuitDialogCancel>& d);
    void update() override;
};

}  // namespace game

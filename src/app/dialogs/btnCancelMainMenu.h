#pragma once

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The cancel button of the dialog the menu's back key opens through TerminateScene: a tap closes
/// `Dialog`, but only while that back key's flag says it opened one.
class btnCancelMainMenu : public platform::Behaviour {
public:
    platform::NodeRef Dialog;

    static void describe(platform::Describer<btnCancelMainMenu>& d);
    void update() override;
};

}  // namespace game

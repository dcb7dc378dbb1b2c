#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A die button of a pawn's popup: set up for the current roll each time the popup opens.
class ButtonScripts : public platform::Behaviour {
public:
    /// True on the die 1 button, false on the die 2 button.
    bool isFirstButton = false;

    static void describe(platform::Describer<ButtonScripts>& d);
    void onEnable() override;
};

}  // namespace game

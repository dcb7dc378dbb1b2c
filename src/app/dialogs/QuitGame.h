#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A dialog's close button, two levels below the dialog node: a tap lowers the dialog flag and
/// plays the dialog's "Out" animation, which takes it away.
class QuitGame : public platform::Behaviour {
public:
    static void describe(platform::Describer<QuitGame>& d);
    void update() override;
};

}  // namespace game

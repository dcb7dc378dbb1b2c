#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The fast-CPU switch, a UI button with an image (on the pause dialog and the set-up screen): CPU
/// seats play their turns at double speed while it is on. Kept in the preference store.
class FastCpuSwitch : public platform::Behaviour {
public:
    platform::SpriteRef On = nullptr;
    platform::SpriteRef Off = nullptr;

    static void describe(platform::Describer<FastCpuSwitch>& d);
    void awake() override;

    /// Bound to the button's press.
    void Clicked();

private:
    void showState();
};

}  // namespace game

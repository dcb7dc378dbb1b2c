#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The sound switch, a tappable sprite: flips the shared sound flag and starts or stops its own
/// audio source, and nothing else.
class bgMusic : public platform::Behaviour {
public:
    platform::SpriteRef On = nullptr;
    platform::SpriteRef Off = nullptr;

    static void describe(platform::Describer<bgMusic>& d);
    void awake() override;
    /// A tap on the switch, unless the main menu's back-key dialog is up.
    void update() override;

private:
    void showSprite(platform::SpriteRef sprite);
};

}  // namespace game

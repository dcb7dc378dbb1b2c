#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A tappable sprite that mutes and unmutes its own audio source; it touches no shared flag and
/// no other source. Its first tap mutes.
class SoundManager : public platform::Behaviour {
public:
    platform::SpriteRef soundOn = nullptr;
    platform::SpriteRef soundOff = nullptr;

    static void describe(platform::Describer<SoundManager>& d);
    void update() override;

private:
    bool isSound = false;  // this toggle's own state, not the shared sound flag
};

}  // namespace game

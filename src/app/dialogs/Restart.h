#pragma once

#include "game/turns/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A dialog's restart or home button: a tap starts the game clock again and fades to scene
/// `level` (1 is home; the game scene's own index restarts the match). It acts only while a
/// dialog is open, so a button left showing outside one does nothing.
class Restart : public platform::Behaviour {
public:
    int level = 0;

    static void describe(platform::Describer<Restart>& d);
    void start() override;
    void update() override;

private:
    platform::ComponentRef<GameManager> gameManager;
};

}  // namespace game

#pragma once

#include "game/turns/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A button that leaves its screen: a tap on its node fades to scene `level`.
class SceneManager : public platform::Behaviour {
public:
    /// The scene index the button loads.
    int level = 0;
    /// A plain navigation button: every tap leaves.
    bool isMainMenu = false;

    static void describe(platform::Describer<SceneManager>& d);
    void awake() override;
    void start() override;
    void update() override;

private:
    void loadLevel();

    platform::ComponentRef<GameManager> gameManager;
};

}  // namespace game

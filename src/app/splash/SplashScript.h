#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A plain splash: counts the launch and moves on to the main menu a moment later.
class SplashScript : public platform::Behaviour {
public:
    static void describe(platform::Describer<SplashScript>& d);
    void awake() override;

    /// Loads the main menu at once, without fade.
    void LoadLevel();
};

}  // namespace game

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// Moves straight on to the main menu on its first frame.
class NextSceneLoader : public platform::Behaviour {
public:
    static void describe(platform::Describer<NextSceneLoader>& d);
    void start() override;

    /// Loads the main menu at once, without fade.
    void LoadMenu();
};

}  // namespace game

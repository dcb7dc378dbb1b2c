#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The main menu's quit button: a tap asks the platform to close the app.
class mainMenueBtnQuit : public platform::Behaviour {
public:
    static void describe(platform::Describer<mainMenueBtnQuit>& d);
    void update() override;
};

}  // namespace game

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A quit button: a tap asks the platform to close the app, and says so in the log.
class ExitBtn : public platform::Behaviour {
public:
    static void describe(platform::Describer<ExitBtn>& d);
    void update() override;
};

}  // namespace game

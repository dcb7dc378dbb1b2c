#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// Opens a rate dialog when scene data asks (a control or an animation event), unless "RateUs"
/// says the menu should offer the quit dialog instead.
class ActiveRateUSGamePLay : public platform::Behaviour {
public:
    platform::NodeRef rateUsDb;

    static void describe(platform::Describer<ActiveRateUSGamePLay>& d);
    void DB();
};

}  // namespace game

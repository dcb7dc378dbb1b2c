#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The privacy control: opens the privacy-policy page its scene names (see openLink).
class privacyScript : public platform::Behaviour {
public:
    std::string privacyPolicyUrl;

    static void describe(platform::Describer<privacyScript>& d);
    void OpenPrivacyPilcyLink();
};

}  // namespace game

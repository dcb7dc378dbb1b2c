#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// Target of an animation event that ends on a random number picture of its node.
class numbersAnim : public platform::Behaviour {
public:
    std::vector<platform::SpriteRef> number;

    static void describe(platform::Describer<numbersAnim>& d);
    void animEnd();
};

}  // namespace game

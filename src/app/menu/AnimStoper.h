#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// Target of animation events that record whether a panel may open or close now.
class AnimStoper : public platform::Behaviour {
public:
    static inline bool canOpen = true;
    static inline bool canClose = false;

    static void describe(platform::Describer<AnimStoper>& d);
    void CanOpen();
    void CanClose();
};

}  // namespace game

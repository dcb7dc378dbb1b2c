#pragma once

#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// Target of animation events that bring a node in and whiten the camera's background.
class Anim : public platform::Behaviour {
public:
    platform::NodeRef BitGame;
    /// Kept for the scene data; the events use the main camera.
    platform::NodeRef cam;

    static void describe(platform::Describer<Anim>& d);
    void ComeIn();
    void CamColor();
};

}  // namespace game

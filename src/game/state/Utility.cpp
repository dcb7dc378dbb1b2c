/*
 * Tests a touch against a collider by mapping its screen point through the main camera and asking
 * the physics query what lies there.
 */
#include "game/state/Utility.h"

#include "platform/components/Camera.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Engine.h"

namespace game {

bool Utility::singleTouchOn(const platform::Collider2D* collider, platform::TouchPhase phase) {
    using platform::Input;
    if (!collider) return false;
    // Index 0 exists because both callers check touchCount() == 1 first.
    const platform::Touch& touch = Input::touch(0);
    if (touch.phase != phase) return false;
    platform::Engine& engine = platform::Engine::current();
    const platform::Camera* camera = platform::mainCamera(engine);
    if (!camera) return false;
    const platform::Vec3 world = camera->screenToWorld(touch.position);
    return engine.overlapPoint({world.x, world.y}) == collider;
}

}  // namespace game

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Roles.h"

namespace platform {

/// The 2D orthographic camera. It keeps its aspect inside any screen (letterbox, never stretch).
class Camera : public Component, public Viewpoint {
public:
    float orthographicSize = 5;  // half the visible height, world units
    float aspect = 0;            // width / height; 0 follows the screen
    Color background{0.15f, 0.2f, 0.22f, 1};

    static void describe(Describer<Camera>& d);

    struct Viewport {
        float x, y, w, h;
    };
    /// Where the camera's picture lies on a screen of that size, in pixels.
    Viewport viewport(int screenWidth, int screenHeight) const;
    float effectiveAspect(int screenWidth, int screenHeight) const;
    /// World point -> screen pixel (origin top left) and back, on the engine's screen.
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screen) const;
    /// World -> screen as a transform, and the pixels one world unit covers.
    Affine worldToScreenMatrix(int screenWidth, int screenHeight) const;
};

/// The first enabled camera of an active node, or null.
Camera* mainCamera(const Engine& engine);

}  // namespace platform

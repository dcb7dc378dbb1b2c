/*
 * Maps the world to screen pixels and back for an orthographic view. The aspect shapes the
 * viewport, the viewport's height sets the scale, and one matrix serves both directions, inverted
 * for screen to world.
 */
#include "platform/components/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace platform {

void Camera::describe(Describer<Camera>& d) {
    d.field("orthographicSize", &Camera::orthographicSize);
    d.field("aspect", &Camera::aspect);
    d.field("background", &Camera::background);
}

float Camera::effectiveAspect(int screenWidth, int screenHeight) const {
    if (aspect > 0) return aspect;
    return screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1.0f;
}

Camera::Viewport Camera::viewport(int screenWidth, int screenHeight) const {
    const float a = effectiveAspect(screenWidth, screenHeight);
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // With aspect 0.5 on a 1000 × 1000 screen, 1 > 0.5, so the picture is 500 wide and starts at x
    // = 250.
    if (h > 0 && w / h > a) return {(w - h * a) / 2, 0, h * a, h};  // wider screen: bars left and right
    return {0, (h - w / a) / 2, w, w / a};                          // taller screen: bars top and bottom
}

Affine Camera::worldToScreenMatrix(int screenWidth, int screenHeight) const {
    const Viewport v = viewport(screenWidth, screenHeight);
    // A viewport 1280 pixels high with orthographicSize 5 gives 1280 / 10 = 128 pixels per unit.
    const float ppu = v.h / (2 * orthographicSize);
    const Vec3 c = node()->position();
    Affine m;
    m.a = ppu;
    // Screen y grows downwards and world y upwards, hence the minus here and the plus in ty.
    m.d = -ppu;
    m.tx = v.x + v.w / 2 - c.x * ppu;
    m.ty = v.y + v.h / 2 + c.y * ppu;
    return m;
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const Engine& e = node()->engine();
    const Vec3 p = worldToScreenMatrix(e.screenWidth(), e.screenHeight()).apply(world);
    return {p.x, p.y};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    const Engine& e = node()->engine();
    Vec3 p = worldToScreenMatrix(e.screenWidth(), e.screenHeight()).inverse().apply({screen.x, screen.y, 0});
    p.z = 0;
    return p;
}

// The cast is unchecked and relies on the main viewpoint being a Camera.
Camera* mainCamera(const Engine& engine) { return static_cast<Camera*>(engine.mainViewpoint()); }

DT_REGISTER_CLASS(Camera);

}  // namespace platform

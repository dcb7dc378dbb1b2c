/*
 * Finds the controls a key can reach by asking whether a tap at a node's own centre would land on
 * it. keyboardControls walks the scene and tests active nodes as buttons or as tap areas; both
 * tests take the node's rectangle from screenRectOf. Buttons are then confirmed with topButtonAt
 * and colliders with the engine's point query, the same lookups that route real taps.
 */
#include "platform/components/KeyboardTargets.h"

#include <algorithm>
#include <initializer_list>

#include "platform/components/Camera.h"
#include "platform/components/Canvas.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiButton.h"
#include "platform/components/UiImage.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace platform {
namespace {

/// The screen bounds of a rectangle of node units centred on `centre`, drawn through `toScreen`.
GuiRect boundsOf(const Affine& toScreen, Vec2 centre, Vec2 size) {
    // The edges start inside out so that the first corner sets them. The box stays upright: a 2 x
    // 1 rectangle turned by 90 degrees, at one pixel per unit, comes back 1 wide and 2 high.
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            const Vec3 p = toScreen.apply({centre.x + sx * size.x, centre.y + sy * size.y, 0});
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    return {left, top, right - left, bottom - top};
}

/// Node space to screen pixels, where the engine draws the node and hit-tests it.
std::optional<Affine> nodeToScreen(const Engine& engine, const Node& n, bool onCanvas) {
    if (onCanvas)
        if (const Node* canvas = canvasAbove(n)) return canvasToScreen(engine) * matrixBelow(n, *canvas);
    // Without a canvas above it a node is placed by the camera even when onCanvas is set; with no
    // main camera it has no place on the screen.
    const Camera* cam = mainCamera(engine);
    if (!cam) return std::nullopt;
    return cam->worldToScreenMatrix(engine.screenWidth(), engine.screenHeight()) * n.worldMatrix();
}

Vec2 centreOf(const GuiRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

bool reachableButton(const Engine& engine, const Node& n) {
    const auto* button = n.get<UiButton>();
    if (!button || !button->enabled() || !button->interactable) return false;
    const auto rect = screenRectOf(engine, n);
    // topButtonAt also returns buttons that are not interactable, so one lying on top hides this
    // button.
    return rect && topButtonAt(engine, centreOf(*rect), centreOf(*rect)) == button;
}

bool reachableTapArea(const Engine& engine, const Node& n) {
    const auto* collider = n.get<Collider2D>();
    // A node with a UiButton is judged as a button only: switching the button off does not let it
    // back in through its collider.
    if (!collider || !collider->enabled() || n.get<UiButton>()) return false;
    if (!n.get<UiImage>() && !n.get<SpriteRenderer>()) return false;  // an unseen tap area is no control
    const auto rect = screenRectOf(engine, n);
    const float screenArea = static_cast<float>(engine.screenWidth()) * static_cast<float>(engine.screenHeight());
    // Exactly half already counts as a cover: on a 1000 x 800 screen, 1000 x 400 doubles to 800000
    // and is left out.
    if (!rect || rect->w * rect->h * 2 >= screenArea) return false;
    const Vec3 centre = collider->worldCentre();
    return engine.overlapPoint({centre.x, centre.y}) == collider;
}

}  // namespace

std::optional<GuiRect> screenRectOf(const Engine& engine, const Node& n) {
    if (const auto* button = n.get<UiButton>()) {
        const auto toScreen = nodeToScreen(engine, n, true);
        if (toScreen) return boundsOf(*toScreen, {0, 0}, button->hitSize());
        return std::nullopt;
    }
    const auto* collider = n.get<Collider2D>();
    if (!collider) return std::nullopt;
    // Colliders are queried in world space, so this goes through the camera even for a node below
    // a canvas.
    const auto toScreen = nodeToScreen(engine, n, false);
    if (!toScreen) return std::nullopt;
    const Vec2 size = collider->shape == ColliderShape::Circle ? Vec2{collider->radius * 2, collider->radius * 2}
                                                               : collider->size;
    return boundsOf(*toScreen, collider->offset, size);
}

std::vector<Node*> keyboardControls(const Engine& engine) {
    std::vector<Node*> controls;
    for (Node* r : engine.roots())
        forEachInSubtree(r, [&](Node* n) {
            if (n->activeInHierarchy() && (reachableButton(engine, *n) || reachableTapArea(engine, *n)))
                controls.push_back(n);
        });
    return controls;
}

}  // namespace platform

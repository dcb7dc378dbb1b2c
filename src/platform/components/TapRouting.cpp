// Where a finished touch goes: the UI button drawn on top under it, then the collider under it.
// The engine's frame hands every ended touch to the router made here (installComponents).

#include <cmath>

#include "platform/components/Camera.h"
#include "platform/components/Canvas.h"
#include "platform/components/Installation.h"
#include "platform/components/KeyboardTargets.h"
#include "platform/components/UiButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace platform {
namespace {

/// Whether a screen point is inside a button's rectangle, where the button is drawn.
bool buttonContains(const UiButton& b, Vec2 screen, const Engine& e, const Camera* cam) {
    const Node& node = *b.node();
    Affine toScreen;
    Affine nodeToSpace;
    if (const Node* canvasNode = canvasAbove(node)) {
        toScreen = canvasToScreen(e);
        nodeToSpace = matrixBelow(node, *canvasNode);
    } else {
        if (!cam) return false;
        toScreen = cam->worldToScreenMatrix(e.screenWidth(), e.screenHeight());
        nodeToSpace = node.worldMatrix();
    }
    const Affine nodeToScreen = toScreen * nodeToSpace;
    if (nodeToScreen.determinant() == 0) return false;  // scaled to nothing: it covers nothing
    const Vec3 local = nodeToScreen.inverse().apply({screen.x, screen.y, 0});
    const Vec2 size = b.hitSize();
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

}  // namespace

UiButton* topButtonAt(const Engine& engine, Vec2 endedAt, Vec2 beganAt) {
    UiButton* top = nullptr;
    int topLayer = -1;
    const Camera* cam = mainCamera(engine);
    for (Node* r : engine.roots())
        forEachInSubtree(r, [&](Node* n) {
            if (!n->activeInHierarchy()) return;
            auto* b = n->get<UiButton>();
            if (!b || !b->enabled()) return;
            if (!buttonContains(*b, endedAt, engine, cam) || !buttonContains(*b, beganAt, engine, cam)) return;
            const Canvas* canvas = canvasOf(*n);
            const int layer = canvas ? 1 + canvas->order : 0;  // as the draw pass layers them
            if (layer >= topLayer) {
                top = b;
                topLayer = layer;
            }
        });
    return top;
}

namespace {

void pressTopButton(Engine& engine, Vec2 endedAt, Vec2 beganAt) {
    if (UiButton* top = topButtonAt(engine, endedAt, beganAt)) top->press();
}

/// onTapReleased on the node whose collider the point query returns at both points.
void releaseTapOnCollider(Engine& engine, Vec2 endedAt, Vec2 beganAt) {
    const Camera* cam = mainCamera(engine);
    if (!cam) return;
    auto worldAt = [cam](Vec2 p) {
        const Vec3 w = cam->screenToWorld(p);
        return Vec2{w.x, w.y};
    };
    Component* hit = engine.overlapPoint(worldAt(endedAt));
    if (!hit || hit != engine.overlapPoint(worldAt(beganAt))) return;
    Node* n = hit->node();
    for (std::size_t i = 0; i < n->components().size(); ++i) n->components()[i]->onTapReleased();
}

class ButtonsThenColliders : public TapRouter {
public:
    void tapEnded(Engine& engine, Vec2 endedAt, Vec2 beganAt) override {
        pressTopButton(engine, endedAt, beganAt);
        releaseTapOnCollider(engine, endedAt, beganAt);
    }
};

}  // namespace

std::unique_ptr<TapRouter> makeTapRouter() { return std::make_unique<ButtonsThenColliders>(); }

}  // namespace platform

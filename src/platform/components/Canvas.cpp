/*
 * Finds the canvas a node is laid out on and turns its reference pixels into screen pixels. The
 * search climbs from the node itself towards the root and takes the nearest enabled screen-space
 * canvas.
 */
#include "platform/components/Canvas.h"

#include <algorithm>

#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace platform {

void Canvas::describe(Describer<Canvas>& d) {
    d.field("screenSpace", &Canvas::screenSpace);
    d.field("order", &Canvas::order);
}


Affine canvasToScreen(const Engine& engine, float* pixelsPerUnit) {
    return canvasToScreen(mainCamera(engine), engine.screenWidth(), engine.screenHeight(), pixelsPerUnit);
}

Affine canvasToScreen(const Camera* cam, int w, int h, float* pixelsPerUnit) {
    const Camera::Viewport vp = cam ? cam->viewport(w, h) : Camera::Viewport{0, 0, float(w), float(h)};
    // The smaller ratio wins so that the whole reference area fits: a 1080 × 2400 viewport gives
    // min(1.5, 1.875) = 1.5.
    const float scale = std::min(vp.w / 720.0f, vp.h / 1280.0f);
    if (pixelsPerUnit) *pixelsPerUnit = scale;
    return {scale, 0, 0, -scale, vp.x + vp.w / 2, vp.y + vp.h / 2, 0};
}

const Canvas* canvasOf(const Node& node, const Node** canvasNode) {
    for (const Node* p = &node; p; p = p->parent()) {
        if (auto* c = p->get<Canvas>(); c && c->screenSpace && c->enabled()) {
            if (canvasNode) *canvasNode = p;
            return c;
        }
    }
    return nullptr;
}

const Node* canvasAbove(const Node& node) {
    const Node* canvasNode = nullptr;
    return canvasOf(node, &canvasNode) ? canvasNode : nullptr;
}

Affine matrixBelow(const Node& node, const Node& ancestor) {
    Affine m = node.localMatrix();
    // Each parent multiplies from the left, so a point passes through the node's own transform
    // first.
    for (const Node* p = node.parent(); p && p != &ancestor; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

DT_REGISTER_CLASS(Canvas);

}  // namespace platform

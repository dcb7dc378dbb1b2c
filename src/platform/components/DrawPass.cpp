#include "platform/components/DrawPass.h"

#include <algorithm>

#include "platform/components/Camera.h"
#include "platform/components/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/DrawList.h"
#include "platform/render/Gui.h"

namespace platform {
namespace {

/// How one frame places what it draws: the world through the camera, canvases in reference pixels.
struct Placement {
    const Camera* camera = nullptr;
    Affine worldToScreen;
    float worldPixelsPerUnit = 1;
    Affine canvasPixels;
    float canvasScale = 1;

    /// False for a drawable of the world when there is no camera to see it.
    bool place(const Node& node, DrawContext& ctx) const {
        const Node* canvasNode = nullptr;
        if (const Canvas* canvas = canvasOf(node, &canvasNode)) {
            ctx.spaceToScreen = canvasPixels;
            ctx.pixelsPerUnit = canvasScale;
            ctx.nodeToSpace = matrixBelow(node, *canvasNode);
            ctx.layer = 1 + canvas->order;
            return true;
        }
        if (!camera) return false;
        ctx.spaceToScreen = worldToScreen;
        ctx.pixelsPerUnit = worldPixelsPerUnit;
        ctx.nodeToSpace = node.worldMatrix();
        return true;
    }
};

}  // namespace

void buildDrawList(Engine& engine, DrawList& out) {
    const int w = engine.screenWidth(), h = engine.screenHeight();
    out.items.clear();
    out.screenWidth = w;
    out.screenHeight = h;
    Placement placement;
    placement.camera = mainCamera(engine);
    const Camera* cam = placement.camera;
    const Camera::Viewport vp = cam ? cam->viewport(w, h) : Camera::Viewport{0, 0, float(w), float(h)};
    out.viewportX = vp.x, out.viewportY = vp.y, out.viewportW = vp.w, out.viewportH = vp.h;
    out.background = cam ? cam->background : Color{0, 0, 0, 1};
    if (cam) {
        placement.worldToScreen = cam->worldToScreenMatrix(w, h);
        placement.worldPixelsPerUnit = vp.h / (2 * cam->orthographicSize);
    }
    placement.canvasPixels = canvasToScreen(engine, &placement.canvasScale);
    int sequence = 0;
    for (const auto& d : engine.drawables()) {
        if (!d.component->isActiveAndEnabled()) continue;
        DrawContext ctx;
        ctx.list = &out;
        ctx.sequence = &sequence;
        if (placement.place(*d.component->node(), ctx)) d.role->draw(ctx);
    }
    std::stable_sort(out.items.begin(), out.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    engine.runGui();
    auto labels = Gui::takeItems();
    out.items.insert(out.items.end(), std::make_move_iterator(labels.begin()), std::make_move_iterator(labels.end()));
}

}  // namespace platform

#include "platform/components/DrawPass.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/components/Camera.h"
#include "platform/components/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneLoader.h"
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

/// The screen, viewport and background of a frame seen through `cam` (or none), and where it
/// places what it draws.
Placement startFrame(const Camera* cam, int w, int h, DrawList& out) {
    out.items.clear();
    out.screenWidth = w;
    out.screenHeight = h;
    Placement placement;
    placement.camera = cam;
    const Camera::Viewport vp = cam ? cam->viewport(w, h) : Camera::Viewport{0, 0, float(w), float(h)};
    out.viewportX = vp.x, out.viewportY = vp.y, out.viewportW = vp.w, out.viewportH = vp.h;
    out.background = cam ? cam->background : Color{0, 0, 0, 1};
    if (cam) {
        placement.worldToScreen = cam->worldToScreenMatrix(w, h);
        placement.worldPixelsPerUnit = vp.h / (2 * cam->orthographicSize);
    }
    placement.canvasPixels = canvasToScreen(cam, w, h, &placement.canvasScale);
    return placement;
}

void drawOne(Component& component, Drawable& drawable, const Placement& placement, DrawList& out, int& sequence) {
    DrawContext ctx;
    ctx.list = &out;
    ctx.sequence = &sequence;
    if (placement.place(*component.node(), ctx)) drawable.draw(ctx);
}

/// The world first, then each canvas by its order; within one, by order, then as drawn.
void sortForDrawing(DrawList& out) {
    std::stable_sort(out.items.begin(), out.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

using Roots = std::vector<std::unique_ptr<Node>>;

/// The first enabled camera of a node that is switched on with all its parents, depth-first.
const Camera* firstCamera(const Roots& roots) {
    const Camera* found = nullptr;
    auto visit = [&found](auto& self, const Node& node) -> void {
        if (found || !node.activeSelf()) return;
        if (const Camera* cam = node.get<Camera>(); cam && cam->enabled()) found = cam;
        for (const auto& child : node.children()) self(self, *child);
    };
    for (const auto& root : roots) visit(visit, *root);
    return found;
}

/// The enabled drawables of the nodes switched on with all their parents, in scene order.
void drawSwitchedOn(const Node& node, const Placement& placement, DrawList& out, int& sequence) {
    if (!node.activeSelf()) return;
    for (const auto& component : node.components())
        if (auto* drawable = dynamic_cast<Drawable*>(component.get()); drawable && component->enabled())
            drawOne(*component, *drawable, placement, out, sequence);
    for (const auto& child : node.children()) drawSwitchedOn(*child, placement, out, sequence);
}

}  // namespace

void buildDrawList(Engine& engine, DrawList& out) {
    const Placement placement = startFrame(mainCamera(engine), engine.screenWidth(), engine.screenHeight(), out);
    int sequence = 0;
    for (const auto& d : engine.drawables())
        if (d.component->isActiveAndEnabled()) drawOne(*d.component, *d.role, placement, out, sequence);
    sortForDrawing(out);
    engine.runGui();
    auto labels = Gui::takeItems();
    out.items.insert(out.items.end(), std::make_move_iterator(labels.begin()), std::make_move_iterator(labels.end()));
}

void buildSceneDrawList(Engine& engine, int index, DrawList& out) {
    const Roots& roots = engine.loader().prototypeRoots(index);
    const Placement placement = startFrame(firstCamera(roots), engine.screenWidth(), engine.screenHeight(), out);
    int sequence = 0;
    for (const auto& root : roots) drawSwitchedOn(*root, placement, out, sequence);
    sortForDrawing(out);
}

}  // namespace platform

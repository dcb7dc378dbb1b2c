#pragma once

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace platform {

/// One thing to draw, already in screen pixels (origin top left, y down).
struct DrawItem {
    enum class Kind { Sprite, Rect, Text };
    Kind kind = Kind::Sprite;
    const Sprite* sprite = nullptr;
    float cx = 0, cy = 0;  // centre
    float w = 0, h = 0;    // size before rotation
    float rotation = 0;    // degrees, clockwise on screen
    Color tint;
    float radius = 0;  // corner radius of a rect, pixels
    std::string text;
    float fontPx = 0;
    bool bold = false;
    int align = 0;  // -1 left, 0 centre, 1 right (within w)
    int layer = 0;  // 0: the world; canvases above it
    int order = 0;
    int sequence = 0;
};

/// A whole frame for the renderer: the clear colour, the camera's viewport and the items.
struct DrawList {
    int screenWidth = 0, screenHeight = 0;
    Color background{0, 0, 0, 1};
    Color letterbox{0, 0, 0, 1};
    float viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0;
    std::vector<DrawItem> items;  // sorted: layer, order, sequence
};

/// Where a component draws: world units, or pixels of the reference screen for a canvas.
struct DrawContext {
    Affine spaceToScreen;  // world (or canvas pixels) -> screen pixels, y flipped
    float pixelsPerUnit = 1;
    Affine nodeToSpace;  // the node being drawn -> world (or its canvas)
    int layer = 0;
    int orderBase = 0;
    DrawList* list = nullptr;
    int* sequence = nullptr;
    /// Fills position, size and rotation of an item centred on the node, `w` × `h` in node units.
    DrawItem placed(DrawItem::Kind kind, float w, float h, Vec2 offset = {}) const {
        DrawItem item;
        item.kind = kind;
        const Vec3 centre = spaceToScreen.apply(nodeToSpace.apply({offset.x, offset.y, 0}));
        item.cx = centre.x;
        item.cy = centre.y;
        item.w = w * nodeToSpace.scaleX() * pixelsPerUnit;
        item.h = h * nodeToSpace.scaleY() * pixelsPerUnit;
        item.rotation = -nodeToSpace.rotationDegrees();
        return item;
    }
    void add(DrawItem item) {
        item.layer = layer;
        item.sequence = (*sequence)++;
        list->items.push_back(std::move(item));
    }
};

}  // namespace platform

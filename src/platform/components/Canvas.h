#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace platform {

/// Marks a subtree laid out in pixels of the 720 × 1280 reference screen, drawn over the world.
class Canvas : public Component {
public:
    bool screenSpace = true;
    int order = 0;
    static void describe(Describer<Canvas>& d);
};


class Engine;
class Camera;

/// Reference pixels of a screen-space canvas (720 × 1280, origin at the centre, y up) to screen
/// pixels: scaled to fit the main camera's viewport, as drawn. `pixelsPerUnit` gets the scale.
Affine canvasToScreen(const Engine& engine, float* pixelsPerUnit = nullptr);
/// The same through a given camera (or the whole screen, without one) on a screen of that size.
Affine canvasToScreen(const Camera* camera, int screenWidth, int screenHeight, float* pixelsPerUnit = nullptr);
/// The enabled screen-space canvas a node is laid out on (the node's own or the nearest above
/// it), or null for a node of the world. `canvasNode` gets the canvas's node.
const Canvas* canvasOf(const Node& node, const Node** canvasNode = nullptr);
/// The node of the screen-space canvas a node is laid out on, or null for a node of the world.
const Node* canvasAbove(const Node& node);
/// A node's transform into the space of one of its ancestors (its canvas).
Affine matrixBelow(const Node& node, const Node& ancestor);

}  // namespace platform

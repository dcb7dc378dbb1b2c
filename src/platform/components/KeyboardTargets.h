#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Gui.h"

namespace platform {

class Engine;
class Node;
class UiButton;

/// The button a tap that began at `beganAt` and ended at `endedAt` presses: the one drawn on top
/// under both points (canvases over the world, a higher canvas order over a lower one, and within
/// one layer the later in scene order), interactable or not; null for none.
UiButton* topButtonAt(const Engine& engine, Vec2 endedAt, Vec2 beganAt);

/// The screen rectangle (pixels, origin top left) a node covers for a tap: its UI button's hit
/// rectangle, or else its collider's bounds; nothing for a node with neither.
std::optional<GuiRect> screenRectOf(const Engine& engine, const Node& node);

/// The controls a key can reach on the screen as it stands, in scene order: each interactable UI
/// button and each drawn tap area (a collider on a UI image or a sprite) that a tap at its centre
/// reaches, so what a dialog's scrim covers is left out. A screen cover (half the screen or more)
/// is no control.
std::vector<Node*> keyboardControls(const Engine& engine);

}  // namespace platform

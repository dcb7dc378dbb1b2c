#pragma once

namespace platform {

class Engine;
struct DrawList;

/// Everything a frame shows, in screen pixels: what the enabled drawables of active nodes show
/// (the world through the main camera first, then each screen-space canvas by its order), then
/// the immediate-mode labels of onGui on top.
void buildDrawList(Engine& engine, DrawList& out);

}  // namespace platform

#pragma once

namespace platform {

class Engine;
struct DrawList;

/// Everything a frame shows, in screen pixels: what the enabled drawables of active nodes show
/// (the world through the main camera first, then each screen-space canvas by its order), then
/// the immediate-mode labels of onGui on top.
void buildDrawList(Engine& engine, DrawList& out);

/// What the scene of that index shows as its file sets it out, on the engine's screen: its
/// prototype's switched-on drawables through its own camera, before any behaviour has run (so
/// without labels, and without the pictures behaviours choose when it starts). The pictures a
/// renderer can make ready while a change to that scene is on its way. Throws DataError as a
/// load of the scene would.
void buildSceneDrawList(Engine& engine, int index, DrawList& out);

}  // namespace platform

#pragma once

#include <memory>

namespace platform {

class AdScreen;
class Engine;
class TapRouter;

/// Hands an engine what this layer gives the core through its interfaces, which the core cannot
/// make itself: the tap router and the cover the house ads show on. Whoever makes an engine calls
/// it once, before the first frame; an engine without them hears no tap and shows no ad.
void installComponents(Engine& engine);

/// Where a finished touch goes: the UI button drawn on top under it, then the collider under it
/// (TapRouting.cpp).
std::unique_ptr<TapRouter> makeTapRouter();
/// The full-screen cover a house ad shows on, one at a time (HouseAdOverlay.cpp).
std::unique_ptr<AdScreen> makeHouseAdScreen();

}  // namespace platform

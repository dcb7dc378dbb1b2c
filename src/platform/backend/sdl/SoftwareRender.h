#pragma once

#include <string>

#include "platform/backend/sdl/SdlHandles.h"

namespace platform {
class Engine;
}

namespace platform::sdl {

/// The engine's current frame, drawn by the software renderer into a new surface of the engine's
/// screen size. Needs neither a window nor a display. On failure returns null and says why.
SurfacePtr renderToSurface(Engine& engine, std::string& error);

}  // namespace platform::sdl

#pragma once

#include "platform/render/DrawList.h"

namespace platform {
class Engine;
}

namespace platform::sdl {

class DrawListRenderer;

/// Asks the renderer to make ready the pictures of the screen a faded change is on its way to
/// (`Engine::expectedScene`), once for each such screen and screen size, and to drop them once
/// the change has come. It starts once the frame is hidden under an opaque cover (the fade's last
/// stretch), whose frames cost next to nothing: the scene file is read then, and the textures
/// made then, so no frame of the fade itself grows. Called after each frame is drawn, so the
/// frame that switches screens takes what was made ready for it before the rest is let go.
class NextScreen {
public:
    void follow(Engine& engine, DrawListRenderer& drawer, const DrawList& frame);

private:
    int scene_ = -1;
    int width_ = 0, height_ = 0;
    DrawList pictures_;
};

}  // namespace platform::sdl

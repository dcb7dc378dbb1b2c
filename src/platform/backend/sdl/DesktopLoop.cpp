// The desktop's frame loop, the program's own: a frame, then a wait for the next (WindowFrames),
// and its drive protocol, which comes on standard input.
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/WindowLoop.h"

namespace platform::sdl {

void runFrameLoop(Engine& engine, std::unique_ptr<OpenWindow> window) {
    WindowFrames& frames = *window->frames;
    while (frames.runFrame()) frames.waitForNextFrame();
    engine.reportAppQuit();
}

bool answerPageLines(LineAnswerer) { return false; }

}  // namespace platform::sdl

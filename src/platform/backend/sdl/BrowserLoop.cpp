// The browser's frame loop: the page's animation frames run the window's frames, the page's hiding
// is the app going to the background, and its back navigation the back key. The page (index.html)
// calls the functions exported here.
#include <emscripten.h>

#include <algorithm>

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/WindowFrames.h"
#include "platform/core/Engine.h"

namespace platform::sdl {
namespace {

struct PageFrames {
    Engine* engine = nullptr;
    std::unique_ptr<OpenWindow> window;
    WindowFrames* frames = nullptr;  // the window's, until the game quits
    double lastMs = 0;
};
PageFrames page;

/// The game has quit: what it keeps is saved and written to the page's storage, and the page
/// shows its farewell.
void leavePage() {
    emscripten_cancel_main_loop();
    page.engine->reportAppQuit();
    page.frames = nullptr;
    MAIN_THREAD_EM_ASM({ Module.dtLeave(); });
}

/// Seconds since the frame before, at most kMaxFrameSeconds.
float elapsedSeconds() {
    const double now = emscripten_get_now();
    const double seconds = (now - page.lastMs) / 1000.0;
    page.lastMs = now;
    return std::clamp(static_cast<float>(seconds), 0.0f, kMaxFrameSeconds);
}

void animationFrame(void*) {
    if (page.frames && !page.frames->step(elapsedSeconds())) leavePage();
}

void pushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&event);
}

}  // namespace

void runFrameLoop(Engine& engine, std::unique_ptr<OpenWindow> window) {
    page.engine = &engine;
    page.frames = &*window->frames;
    page.window = std::move(window);  // kept while the page runs: the window stays open
    page.lastMs = emscripten_get_now();
    // Never returns: the main function's frame (the engine) stays as it is while the page runs
    // the frames.
    emscripten_set_main_loop_arg(animationFrame, nullptr, 0, true);
}

}  // namespace platform::sdl

using platform::sdl::page;

/// The page was hidden (true) or shown again. No animation frame comes while it is hidden, so the
/// pause is taken to the game in one frame run now: the game saves and sets its reminder then.
extern "C" EMSCRIPTEN_KEEPALIVE void dt_page_hidden(int hidden) {
    if (!page.frames) return;
    page.frames->setBackground(hidden != 0);
    if (hidden && !page.frames->step(0)) platform::sdl::leavePage();
    page.lastMs = emscripten_get_now();  // the time away is not a leap in game time
}

/// The browser's back navigation: the back key, as a phone's.
extern "C" EMSCRIPTEN_KEEPALIVE void dt_page_back() {
    platform::sdl::pushKey(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    platform::sdl::pushKey(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
}

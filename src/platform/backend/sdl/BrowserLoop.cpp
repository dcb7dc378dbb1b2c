// The browser's frame loop: the page's animation frames run the window's frames (those a still
// screen does not want are skipped), the page's hiding is the app going to the background as on a
// phone, and its back navigation the back key. The page (packaging/web/pre.js) calls the functions
// exported here.
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/WindowLoop.h"

namespace platform::sdl {
namespace {

struct PageFrames {
    Engine* engine = nullptr;
    std::unique_ptr<OpenWindow> window;
    WindowFrames* frames = nullptr;  // the window's, until the game quits
    double lastFrameMs = 0;
};
PageFrames page;

/// The game has quit: what it keeps is saved and written to the page's storage, and the page
/// shows its farewell.
void leavePage() {
    emscripten_cancel_main_loop();
    page.frames = nullptr;
    page.engine->reportAppQuit();
    MAIN_THREAD_EM_ASM({ Module.dtLeave(); });
}

/// An error the game stops on (a screen it cannot load): said as the desktop's main says it, on
/// standard error (the page's console) and in a message box, and no frame follows.
void stopOn(const std::string& message) {
    emscripten_cancel_main_loop();
    page.frames = nullptr;
    std::cerr << "dicetable: " << message << "\n";
    showErrorBox("Dice Table stopped:\n\n" + message);
}

void runFrameNow() {
    page.lastFrameMs = emscripten_get_now();
    try {
        if (!page.frames->runFrame()) leavePage();
    } catch (const std::exception& e) {  // the page's animation frame has nobody above to catch it
        stopOn(e.what());
    }
}

void animationFrame(void*) {
    if (page.frames && page.frames->wantsFrame((emscripten_get_now() - page.lastFrameMs) / 1000.0)) runFrameNow();
}

void pushEvent(SDL_Event event) { SDL_PushEvent(&event); }

void pushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    pushEvent(event);
}

}  // namespace

void runFrameLoop(Engine& engine, std::unique_ptr<OpenWindow> window) {
    page.engine = &engine;
    page.frames = &*window->frames;
    page.window = std::move(window);  // kept while the page runs: the window stays open
    page.lastFrameMs = emscripten_get_now();
    // Never returns: the main function's frame (the engine) stays as it is while the page runs
    // the frames.
    emscripten_set_main_loop_arg(animationFrame, nullptr, 0, true);
}

}  // namespace platform::sdl

/// The page was hidden (true) or shown again: the app goes to the background or comes back, as a
/// phone's does. A hidden page gets no animation frames, so the frame that takes the pause to the
/// game (which saves and sets its reminder then) runs now.
extern "C" EMSCRIPTEN_KEEPALIVE void dt_page_hidden(int hidden) {
    using namespace platform::sdl;
    if (!page.frames) return;
    SDL_Event event{};
    event.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    pushEvent(event);
    if (hidden) runFrameNow();
}

/// The browser's back navigation: the back key, as a phone's.
extern "C" EMSCRIPTEN_KEEPALIVE void dt_page_back() {
    platform::sdl::pushKey(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    platform::sdl::pushKey(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
}

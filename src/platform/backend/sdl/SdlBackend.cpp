#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/backend/sdl/MixerAudio.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SoftwareRender.h"
#include "platform/backend/sdl/WindowLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::sdl {
namespace {

/// A 9:16 window as tall as most of the desktop allows.
SDL_Point fittedWindowSize(const WindowOptions& options) {
    if (options.width > 0 && options.height > 0) return {options.width, options.height};
    SDL_Rect usable{0, 0, 600, 1067};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = usable.h * 9 / 10;
    int w = h * 9 / 16;
    if (w > usable.w * 9 / 10) {
        w = usable.w * 9 / 10;
        h = w * 16 / 9;
    }
    return {std::max(w, 90), std::max(h, 160)};
}

/// Whether OpenGL here would be drawn by the processor: Mesa does so where the machine has no
/// graphics device to render on (a server, a virtual display, a virtual machine without a virtual
/// GPU). Setting that up takes longer than SDL's own software renderer needs to draw the game's
/// frames, and it draws them no faster.
bool noGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return false;
    return true;
#else
    return false;  // the system's own accelerated renderer
#endif
}

RendererPtr createSoftwareRenderer(SDL_Window* window) {
    // Without this SDL opens an OpenGL context to see whether to show the picture through it.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

/// The accelerated renderer where there is a graphics device, unless SDL_RENDER_DRIVER names one.
RendererPtr createRenderer(SDL_Window* window) {
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && noGraphicsDevice()) {
        Log::line("Window: no graphics device - drawing in software");
        return createSoftwareRenderer(window);
    }
    RendererPtr r(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!r) {
        Log::line(std::string("Window: no accelerated renderer (") + SDL_GetError() +
                  ") - drawing in software");
        r = createSoftwareRenderer(window);
    }
    return r;
}

/// The engine's screen is the window's drawable area (more pixels than window coordinates on a
/// high-DPI screen). False while there is none, as when minimised.
bool drawableSize(SDL_Renderer* renderer, int& width, int& height) {
    return SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0;
}

}  // namespace

int runWindow(Engine& engine, const WindowOptions& options) {
    setInputHints();
    auto open = std::make_unique<OpenWindow>();
    if (!open->video.ok()) {
        Log::line(std::string("Window: cannot start the video system: ") + SDL_GetError());
        return 1;
    }
    // (SDL_ttf is started before anything that opens a font.)
    if (!open->ttf.ok())
        Log::line(std::string("Window: cannot start SDL_ttf (") + TTF_GetError() + ") - text is not drawn");
    const SDL_Point size = fittedWindowSize(options);
    open->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!open->window) {
        Log::line(std::string("Window: cannot open a window: ") + SDL_GetError());
        return 1;
    }
    open->renderer = createRenderer(open->window.get());
    if (!open->renderer) {
        Log::line(std::string("Window: cannot draw into the window: ") + SDL_GetError());
        return 1;
    }
    // Opening the sound card (or finding there is none) takes longer than the first frame needs
    // to be drawn: it goes on beside the frames, and sounds wait for it (MixerAudio). Started only
    // now: SDL sets and reads its hints without a lock, and making a renderer sets some.
    open->mixer = MixerAudio::openInBackground();
    open->hookup.emplace(engine, open->mixer.get());
    if (int w = 0, h = 0; drawableSize(open->renderer.get(), w, h)) engine.setScreenSize(w, h);
    if (options.startScene >= 0) engine.loadScene(options.startScene);
    open->frames.emplace(engine, open->window.get(), open->renderer.get(), open->mixer.get());
    runFrameLoop(engine, std::move(open));
    return 0;
}

bool renderToPng(Engine& engine, const std::string& file, std::string& error) {
    SurfacePtr picture = renderToSurface(engine, error);
    return picture && writePngFile(*picture, file, error);
}

std::string userDataFolder() {
    char* path = SDL_GetPrefPath("DiceTable", "DiceTable");
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

std::string programFolder() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

bool displayAvailable() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#else
    return true;  // a phone, a browser's page or a desktop that always has its screen
#endif
}

namespace {

/// The message box lays out one line per line of text, however wide: break the text at spaces (or,
/// for a run without any, such as a long node path, anywhere) into lines of at most `width` bytes.
std::string wrapLines(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineStart = 0;  // in out
    std::size_t lastSpace = std::string::npos;
    for (const char c : text) {
        out += c;
        if (c == '\n') {
            lineStart = out.size();
            lastSpace = std::string::npos;
            continue;
        }
        if (c == ' ') lastSpace = out.size() - 1;
        if (out.size() - lineStart <= width) continue;
        if (lastSpace != std::string::npos && lastSpace >= lineStart) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
        } else {
            out.insert(out.size() - 1, 1, '\n');
            lineStart = out.size() - 1;
        }
        lastSpace = std::string::npos;
    }
    return out;
}

}  // namespace

bool showNoticeBox(const std::string& message) {
    if (!displayAvailable()) return false;
    const std::string text = wrapLines(message, 72);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Dice Table", text.c_str(), nullptr) == 0;
}

bool showErrorBox(const std::string& message) {
    if (!displayAvailable()) return false;
    const std::string text = wrapLines(message, 72);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Dice Table", text.c_str(), nullptr) == 0;
}

}  // namespace platform::sdl

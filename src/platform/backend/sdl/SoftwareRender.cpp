/*
 * Draws one frame in memory: the draw list built from the engine goes through SDL's software
 * renderer straight into the surface that is handed back.
 */
#include "platform/backend/sdl/SoftwareRender.h"

#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/components/DrawPass.h"
#include "platform/core/Engine.h"

namespace platform::sdl {

SurfacePtr renderToSurface(Engine& engine, std::string& error) {
    TtfGuard ttf;  // declared first: fonts close before the library does
    if (!ttf.ok()) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, engine.screenWidth(), engine.screenHeight(), 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        error = "cannot make a " + std::to_string(engine.screenWidth()) + "x" +
                std::to_string(engine.screenHeight()) + " picture: " + SDL_GetError();
        return nullptr;
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    DrawList list;
    buildDrawList(engine, list);
    DrawListRenderer drawer(renderer.get(), engine.assets());  // its textures go before the renderer
    drawer.render(list);
    // SDL may queue draw calls; without the flush some could be missing from the surface's pixels.
    SDL_RenderFlush(renderer.get());
    // The surface passes to the caller while the drawer, the renderer and SDL_ttf go, in that
    // order; the renderer never owned it.
    return surface;
}

}  // namespace platform::sdl

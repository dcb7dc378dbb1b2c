#pragma once

// Owning handles for SDL objects, so that every early return and exception frees them.

#define SDL_MAIN_HANDLED  // the game has its own main()
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace platform::sdl {

template <class T, void (*Free)(T*)>
struct SdlDeleter {
    void operator()(T* p) const {
        if (p) Free(p);
    }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_Surface, SDL_FreeSurface>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_Texture, SDL_DestroyTexture>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_Renderer, SDL_DestroyRenderer>>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_Window, SDL_DestroyWindow>>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter<TTF_Font, TTF_CloseFont>>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter<Mix_Chunk, Mix_FreeChunk>>;
using MusicPtr = std::unique_ptr<Mix_Music, SdlDeleter<Mix_Music, Mix_FreeMusic>>;

/// Keeps an SDL subsystem initialised for its lifetime (SDL counts nested initialisations).
class SubsystemGuard {
public:
    explicit SubsystemGuard(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
    ~SubsystemGuard() {
        if (ok_) SDL_QuitSubSystem(flags_);
    }
    SubsystemGuard(const SubsystemGuard&) = delete;
    SubsystemGuard& operator=(const SubsystemGuard&) = delete;
    bool ok() const { return ok_; }

private:
    Uint32 flags_;
    bool ok_;
};

/// Keeps SDL_ttf initialised for its lifetime (SDL_ttf counts nested initialisations too).
class TtfGuard {
public:
    TtfGuard() : ok_(TTF_Init() == 0) {}
    ~TtfGuard() {
        if (ok_) TTF_Quit();
    }
    TtfGuard(const TtfGuard&) = delete;
    TtfGuard& operator=(const TtfGuard&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace platform::sdl

#pragma once

#include <set>
#include <string>
#include <tuple>

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/DrawList.h"

namespace platform {
class Assets;
}

namespace platform::sdl {

/// Draws a frame's DrawList on an SDL renderer: the window's accelerated one and the software one
/// of screenshots go through this same code. SVG sprites are rasterised at the pixel size they are
/// drawn at, so they stay sharp at any window size.
class DrawListRenderer {
public:
    /// `assets` supplies the fonts; both must outlive the renderer.
    DrawListRenderer(SDL_Renderer* renderer, const Assets& assets);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Letterbox bars, the camera's background, then every item in list order, clipped to the
    /// camera's viewport. Does not present.
    void render(const DrawList& list);

private:
    using SpriteKey = std::tuple<const Sprite*, int, int>;    // sprite, pixel width, height
    using TextKey = std::tuple<std::string, int, bool, int>;  // text, pixel size, bold, align

    void drawSprite(const DrawItem& item, const SDL_Rect& view);
    /// The visible part of a sprite so magnified that even its few visible texels would make a
    /// huge copy: drawn as a textured quad over that part alone.
    void drawMagnifiedPart(const DrawItem& item, SDL_Texture* texture, const SDL_Rect& view);
    void drawRect(const DrawItem& item);
    void drawText(const DrawItem& item);
    SDL_Texture* spriteTexture(const Sprite& sprite, int width, int height);
    SDL_Texture* textTexture(const std::string& text, int pixelSize, bool bold, int align);
    TTF_Font* font(bool bold);
    SDL_Texture* upload(SurfacePtr surface, std::size_t& bytes);

    SDL_Renderer* renderer_;
    const Assets& assets_;
    TextureCache<SpriteKey> sprites_;
    TextureCache<TextKey> texts_;
    FontPtr regular_, bold_;
    std::set<std::string> broken_;  // files that failed once: neither retried nor logged again every frame
};

}  // namespace platform::sdl

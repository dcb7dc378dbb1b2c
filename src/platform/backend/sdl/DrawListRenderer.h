#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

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
/// A picture read or rasterised off the renderer's thread, or why it could not be.
struct LoadedPicture {
    SurfacePtr surface;
    std::string error;
};

class DrawListRenderer {
public:
    using SpriteKey = std::tuple<const Sprite*, int, int>;  // sprite, pixel width, height

    /// `assets` supplies the fonts; both must outlive the renderer.
    DrawListRenderer(SDL_Renderer* renderer, const Assets& assets);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Letterbox bars, the camera's background, then every item in list order, clipped to the
    /// camera's viewport. Does not present.
    void render(const DrawList& list);

private:
    /// Items drawn from the bottom up that were the same in the frame before; kept drawn in a
    /// picture of the whole target, so the still layers (the table, the board) cost one opaque
    /// copy a frame instead of their blends.
    struct Backdrop {
        TexturePtr picture;
        int width = 0, height = 0;
        DrawList frame;  // the frame settings and the items it shows
    };

    /// Draws the bars, the background and the backdrop's items (kept or drawn again); the index of
    /// the first item still to draw.
    std::size_t drawBottom(const DrawList& list, const SDL_Rect& view);
    void drawBackground(const DrawList& list, const SDL_Rect& view);
    void drawItems(const DrawList& list, std::size_t first, std::size_t end, const SDL_Rect& view);
    /// A backdrop of the target's size for the first `count` items of `list`; false when the
    /// renderer cannot draw into a picture.
    bool makeBackdrop(const DrawList& list, std::size_t count, const SDL_Rect& view);
    using TextKey = std::tuple<std::string, int, bool, int>;  // text, pixel size, bold, align

    void drawSprite(const DrawItem& item, const SDL_Rect& view);
    /// The visible part of a sprite so magnified that even its few visible texels would make a
    /// huge copy: drawn as a textured quad over that part alone.
    void drawMagnifiedPart(const DrawItem& item, SDL_Texture* texture, const SDL_Rect& view);
    void drawRect(const DrawItem& item);
    void drawText(const DrawItem& item);
    SDL_Texture* spriteTexture(const Sprite& sprite, int width, int height);
    /// The cached texture that shows the sprite at that size, or null.
    SDL_Texture* cachedPicture(const Sprite& sprite, int width, int height);
    /// The pictures a frame shows that are not in the cache yet, when there are several (the first
    /// frame of a screen): read and rasterised on every core at once, so a new screen does not
    /// wait for them one after the other.
    void loadNewPictures(const DrawList& list, const SDL_Rect& view);
    /// Makes the texture of a loaded picture and caches it; a picture that failed is logged once.
    SDL_Texture* keepPicture(const SpriteKey& key, const Sprite& sprite, LoadedPicture picture);
    SDL_Texture* textTexture(const std::string& text, int pixelSize, bool bold, int align);
    TTF_Font* font(bool bold);
    SDL_Texture* upload(SurfacePtr surface, std::size_t& bytes);

    SDL_Renderer* renderer_;
    const Assets& assets_;
    TextureCache<SpriteKey> sprites_;
    TextureCache<TextKey> texts_;
    FontPtr regular_, bold_;
    Backdrop backdrop_;
    std::vector<DrawItem> lastItems_;  // what the frame before showed
    DrawList lastFrame_;               // its settings (no items)
    std::set<std::string> broken_;  // files that failed once: neither retried nor logged again every frame
};

}  // namespace platform::sdl

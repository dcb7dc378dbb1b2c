#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/PictureWorkers.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/TurnedPictures.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameChange.h"

namespace platform {
class Assets;
}

namespace platform::sdl {

/// Draws a frame's DrawList on an SDL renderer: the window's accelerated one and the software one
/// of screenshots go through this same code. SVG sprites are rasterised at the pixel size they are
/// drawn at, so they stay sharp at any window size.
class DrawListRenderer {
public:
    using SpriteKey = sdl::SpriteKey;  // sprite, pixel width, height

    /// `assets` supplies the fonts; both must outlive the renderer.
    DrawListRenderer(SDL_Renderer* renderer, const Assets& assets);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    /// Letterbox bars, the camera's background, then every item in list order, clipped to the
    /// camera's viewport. Does not present.
    void render(const DrawList& list);
    /// The same within `area` only: the rest of the target keeps the frame this renderer drew
    /// last, so `area` must hold every pixel that differs between the two (`frameChange`). The
    /// area is widened to take in whole every item that a cut would draw unlike a whole drawing
    /// (a scaled copy, a rounded rect); returns the area drawn.
    ScreenRect render(const DrawList& list, const ScreenRect& area);
    /// The pictures a frame still to come will show (the next screen's, while its fade runs), in
    /// place of those asked for before; an empty list asks for none. Those not in the cache are
    /// rasterised on worker threads, and each later frame makes the textures of a few that are
    /// done, so the frame that first shows them finds them ready.
    void prepare(const DrawList& upcoming);
    /// Whether pictures asked for by `prepare` are still on their way (each frame that draws, and
    /// each call of `adoptPreparedPictures`, takes a few).
    bool preparing();
    /// Makes the textures of a few pictures the workers have finished, within a frame's share of
    /// the work: for a frame that draws nothing, so the preparation goes on beside it.
    void adoptPreparedPictures();
    /// Whether the list's frame shows nothing below an opaque rect over its whole viewport (the
    /// fade's cover at its end).
    static bool hiddenByCover(const DrawList& list);
    /// Lets go of the sizes of a picture or label that a newer size of it has replaced for
    /// `seconds` or more (a dialog grown in is drawn at every size on its way), and of the kept
    /// pixels of pictures not turned for as long. Returns how many went.
    std::size_t forgetOutgrownSizes(double seconds);
    /// Whether every picture the list shows is in the cache: a frame of it rasterises none.
    bool picturesReady(const DrawList& list);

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
    /// Seconds of SDL's steady clock: when the caches' entries were last used.
    static double clockNow();
    /// `area`, grown until it cuts only items that come out the same when cut.
    ScreenRect areaCuttingCleanly(const DrawList& list, ScreenRect area);
    /// Whether an item drawn cut by the area's edge puts the same pixels inside it as drawn whole.
    bool cutsCleanly(const DrawItem& item, const SDL_Rect& view);
    /// The area a frame drawn in part is held to, while the target is the screen; else null.
    const SDL_Rect* screenArea() const;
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
    /// A rect that covers the whole target, as one fill of it.
    void fillTarget(const Color& colour, const SDL_Rect& view);
    /// On the software renderer, a picture of the viewport's size in one opaque colour; else null.
    SDL_Texture* plainPicture(const SDL_Color& colour, const SDL_Rect& view);
    void drawText(const DrawItem& item);
    SDL_Texture* spriteTexture(const Sprite& sprite, int width, int height);
    /// The cached texture that shows the sprite at that size, or null.
    SDL_Texture* cachedPicture(const Sprite& sprite, int width, int height);
    /// Whether a cached raster of a near size serves (as a frame draws) or only the exact size.
    enum class Fit { Near, Exact };
    /// The pictures the items of a list from `from` on show that are not in the cache, once each.
    std::vector<PictureWorkers::Job> missingPictures(const DrawList& list, Fit fit, std::size_t from = 0);
    /// The pictures a frame shows from item `from` up that are not in the cache yet, when there
    /// are several (the first frame of a screen): those the workers prepared are taken, the others
    /// read and rasterised on every core at once, so a new screen does not wait for them one after
    /// the other.
    void loadNewPictures(const DrawList& list, std::size_t from);
    /// Makes the texture of a loaded picture and caches it; a picture that failed is logged once.
    SDL_Texture* keepPicture(const SpriteKey& key, const Sprite& sprite, LoadedPicture picture);
    /// The cache key of a label's texture; none for an item that draws no text.
    static std::optional<TextKey> textKeyOf(const DrawItem& item);
    SDL_Texture* textTexture(const std::string& text, int pixelSize, bool bold, int align);
    TTF_Font* font(bool bold);
    SDL_Texture* upload(SurfacePtr surface, std::size_t& bytes);

    SDL_Renderer* renderer_;
    const Assets& assets_;
    TextureCache<SpriteKey> sprites_;
    TextureCache<TextKey> texts_;
    std::string regularBytes_, boldBytes_;  // the font files, which the fonts read glyphs from
    FontPtr regular_, bold_;                // declared after their bytes: they go first
    bool software_;                         // SDL's software renderer: turned pictures go through `turned_`
    TurnedPictures turned_;
    Backdrop backdrop_;
    std::optional<SDL_Rect> area_;  // set while a frame is drawn in part
    /// The viewport in the colour of the last translucent cover (one kept, remade for another size).
    struct Plain {
        TexturePtr picture;
        int width = 0, height = 0;
        SDL_Color colour{};
    } plain_;
    bool betOnStillFrame_ = false;     // the frame before went whole into the backdrop
    std::vector<DrawItem> lastItems_;  // what the frame before showed
    DrawList lastFrame_;               // its settings (no items)
    std::set<std::string> broken_;  // files that failed once: neither retried nor logged again every frame
    PictureWorkers workers_;        // the next screen's pictures, rasterised off the frame
    std::vector<TextKey> textsToPrepare_;  // and its labels, set a few a frame
};

}  // namespace platform::sdl

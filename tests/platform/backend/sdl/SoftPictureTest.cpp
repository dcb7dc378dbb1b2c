// A soft picture (an SVG of smooth gradients that says how small it may be rasterised) is drawn at
// the size asked for, and looks like the same picture rasterised in full.

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlTestSupport.h"
#include "platform/core/Assets.h"
#include "platform/render/DrawList.h"

namespace platform::sdl {
namespace {

// Twice the 90x160 of the SVG below and of the same shape, so the picture fills the target without
// distortion.
constexpr int kWidth = 180, kHeight = 320;

// `rootExtra` lands among the attributes of the root element, so two pictures can differ in their
// raster hint and in nothing that is drawn.
std::string gradient(const std::string& rootExtra) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"160\" viewBox=\"0 0 90 160\" " +
           rootExtra +
           "><defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" "
           "y2=\"160\"><stop offset=\"0\" stop-color=\"#263238\"/><stop offset=\"1\" stop-color=\"#90A4AE\"/>"
           "</linearGradient><radialGradient id=\"v\" gradientUnits=\"userSpaceOnUse\" cx=\"45\" cy=\"80\" "
           "r=\"90\"><stop offset=\"0\" stop-opacity=\"0\"/><stop offset=\"1\" stop-opacity=\"0.4\"/>"
           "</radialGradient></defs><rect width=\"90\" height=\"160\" fill=\"url(#g)\"/>"
           "<rect width=\"90\" height=\"160\" fill=\"url(#v)\"/></svg>";
}

/// The sprite drawn over the whole target, as a screen draws its table.
SurfacePtr drawnAlone(const Sprite& sprite, const Assets& assets) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    DrawList list;
    list.screenWidth = kWidth, list.screenHeight = kHeight;
    list.background = {1, 0, 1, 1};  // any of it left showing is plain to see
    list.viewportW = kWidth, list.viewportH = kHeight;
    DrawItem item;
    item.sprite = &sprite;
    // An item is placed by its centre: (90, 160) with the full width and height covers the target
    // from edge to edge.
    item.cx = kWidth / 2.0f, item.cy = kHeight / 2.0f, item.w = kWidth, item.h = kHeight;
    list.items.push_back(item);
    {
        // The inner scope ends the drawer before the SDL renderer it was given is destroyed.
        DrawListRenderer drawer(renderer.get(), assets);
        drawer.render(list);
        // SDL may queue drawing commands; flushing carries them out, so the pixels are on the
        // surface before it is returned.
        SDL_RenderFlush(renderer.get());
    }
    return surface;
}

// Goes by the size of `a` and reads `b` at the same places, so both must be equally large, as two
// results of drawnAlone() are. One bad pixel decides the answer; there is no allowance for a few
// outliers as in an average.
int worstChannelDistance(const SDL_Surface& a, const SDL_Surface& b) {
    int worst = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(a.pixels)[y * (a.pitch / 4) + x];
            const Uint32 q = static_cast<const Uint32*>(b.pixels)[y * (b.pitch / 4) + x];
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                 static_cast<int>((q >> shift) & 0xFF)));
        }
    return worst;
}

TEST(SoftPictureTest, RasterisedSmallerAndStretchedItLooksTheSameAtFullSize) {
    support::TempDir root;
    root.write("sprites/sharp.svg", gradient(""));
    // Asks for a quarter of the scale, so this one has to be stretched to fill the target.
    root.write("sprites/soft.svg", gradient("data-raster-scale=\"0.25\""));
    Assets assets({root.path()});
    const SurfacePtr sharp = drawnAlone(*assets.sprite("sharp"), assets);
    const SurfacePtr soft = drawnAlone(*assets.sprite("soft"), assets);
    ASSERT_TRUE(sharp && soft);
    // Smooth gradients lose little when enlarged, so a difference of 3 out of 255 is the most any
    // channel of any pixel may show.
    EXPECT_LE(worstChannelDistance(*sharp, *soft), 3);
}

}  // namespace
}  // namespace platform::sdl

// A picture drawn turned on the software renderer (sampled into place by the renderer's own code)
// looks like the same picture turned by SDL itself, at any angle, tint, size and place.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/backend/sdl/PictureWorkers.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/TurnedPictures.h"
#include "platform/backend/sdl/TurnedPictures.h"
#include "platform/core/Assets.h"
#include "platform/render/DrawList.h"
#include "support/EngineHarness.h"

namespace platform::sdl {
namespace {

constexpr int kWidth = 200, kHeight = 200;
constexpr SDL_Color kBackground{40, 50, 60, 255};
// A pixel off by more than this in a channel counts as unlike (the two round and place the
// turned picture a fraction of a pixel apart).
constexpr int kChannelTolerance = 48;
constexpr double kMaxUnlikeShare = 0.03;  // of the pixels either drawing changed (the edges of a turned card)

/// A ring of twelve dashes, each an arc of its own (its hole shows nothing at any angle).
std::string dashedRing() {
    auto point = [](double degrees) {
        const double a = degrees * 3.14159265358979 / 180;
        return std::to_string(50 + 44 * std::cos(a)) + "," + std::to_string(50 + 44 * std::sin(a));
    };
    std::string path;
    for (int dash = 0; dash < 12; ++dash) path += "M" + point(dash * 30.0) + " A44,44 0 0 1 " + point(dash * 30.0 + 18);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
           "<path d=\"" + path + "\" fill=\"none\" stroke=\"#FFFFFF\" stroke-width=\"5\" stroke-linecap=\"round\"/></svg>";
}
// A picture solid to its corners.
const char* kCard =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"100\" viewBox=\"0 0 60 100\">"
    "<rect width=\"60\" height=\"100\" fill=\"#E0C040\"/><rect x=\"10\" y=\"10\" width=\"20\" height=\"30\" "
    "fill=\"#2040A0\"/></svg>";

struct Target {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    Target() {
        SDL_SetRenderDrawColor(renderer.get(), kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer.get());
    }
    Uint32 at(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x]; }
};

struct Case {
    const char* what;
    const char* sprite;
    float cx, cy, w, h, degrees;
    Color tint;
};

/// The item through the game's renderer.
void drawTurnedByTheRenderer(Target& target, const Sprite& sprite, const Case& c, const Assets& assets) {
    DrawList list;
    list.screenWidth = kWidth, list.screenHeight = kHeight;
    list.viewportW = kWidth, list.viewportH = kHeight;
    list.background = {kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1};
    DrawItem item;
    item.sprite = &sprite;
    item.cx = c.cx, item.cy = c.cy, item.w = c.w, item.h = c.h, item.rotation = c.degrees, item.tint = c.tint;
    list.items.push_back(item);
    DrawListRenderer drawer(target.renderer.get(), assets);
    drawer.render(list);
    SDL_RenderFlush(target.renderer.get());
}

/// The same picture, rasterised at the same size, turned by SDL's own copy.
void drawTurnedBySdl(Target& target, const Sprite& sprite, const Case& c) {
    LoadedPicture picture = loadPicture(sprite, static_cast<int>(c.w), static_cast<int>(c.h));
    ASSERT_TRUE(picture.surface) << picture.error;
    TexturePtr texture(SDL_CreateTextureFromSurface(target.renderer.get(), picture.surface.get()));
    ASSERT_TRUE(texture) << SDL_GetError();
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    SDL_SetTextureColorMod(texture.get(), channel(c.tint.r), channel(c.tint.g), channel(c.tint.b));
    SDL_SetTextureAlphaMod(texture.get(), channel(c.tint.a));
    const SDL_FRect dst{c.cx - c.w / 2, c.cy - c.h / 2, c.w, c.h};
    const SDL_FPoint pivot{c.w / 2, c.h / 2};
    SDL_RenderCopyExF(target.renderer.get(), texture.get(), nullptr, &dst, c.degrees, &pivot, SDL_FLIP_NONE);
    SDL_RenderFlush(target.renderer.get());
}

int channelDistance(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

TEST(TurnedPicturesTest, LooksLikeThePictureTurnedBySdl) {
    TtfGuard ttf;
    support::TempDir root;
    root.write("sprites/ring.svg", dashedRing());
    root.write("sprites/card.svg", kCard);
    Assets assets({root.path()});
    const Case cases[] = {
        {"a ring a little turned", "ring", 100, 100, 160, 160, 1.5f, {1, 1, 1, 1}},
        {"a ring turned back, tinted and translucent", "ring", 100, 100, 160, 160, -217.3f, {0.9f, 0.2f, 0.2f, 0.6f}},
        {"a ring half off the target", "ring", 20, 100, 160, 160, 33, {1, 1, 1, 1}},
        {"a ring drawn larger than its picture", "ring", 100, 100, 120, 120, 71, {0.3f, 0.8f, 0.4f, 1}},
        {"a card on its side", "card", 100, 100, 60, 100, 90, {1, 1, 1, 1}},
        {"a card turned, its corners cut", "card", 100, 100, 60, 100, 30, {1, 1, 1, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sprite& sprite = *assets.sprite(c.sprite);
        Target ours, sdls;
        drawTurnedByTheRenderer(ours, sprite, c, assets);
        drawTurnedBySdl(sdls, sprite, c);
        const Uint32 plain = SDL_MapRGBA(ours.surface->format, kBackground.r, kBackground.g, kBackground.b, 255);
        long changed = 0, unlike = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                changed += ours.at(x, y) != plain || sdls.at(x, y) != plain;
                unlike += channelDistance(ours.at(x, y), sdls.at(x, y)) > kChannelTolerance;
            }
        EXPECT_GT(changed, 500) << "the picture was not drawn";
        EXPECT_LE(unlike, kMaxUnlikeShare * changed) << unlike << " of " << changed << " pixels unlike SDL's turn";
    }
}

// The window redraws only the rectangle a frame changed: a turned picture cut by it must put the
// same pixels there as when drawn whole, or seams show where the rectangle ends.
TEST(TurnedPicturesTest, APartOfItsBoxComesOutAsTheSamePixelsAsTheWhole) {
    constexpr int kSide = 40;
    std::vector<std::uint32_t> ring(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double r = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0);
            if (r >= 12 && r <= 18) ring[y * kSide + x] = 0xFF000000u | static_cast<std::uint32_t>(x * 6) << 16 | static_cast<std::uint32_t>(y * 6);
        }
    const PictureSource source = pictureSource(ring.data(), kSide, kSide, kSide);
    const Turn turn{50.3f, 47.8f, 56, 56, 23.7f, {200, 100, 50, 180}};
    const SDL_Rect whole = turnedBounds(source, turn, {0, 0, 100, 100});
    ASSERT_FALSE(SDL_RectEmpty(&whole));
    std::vector<std::uint32_t> all(static_cast<std::size_t>(whole.w * whole.h));
    turnInto(source, turn, whole, all.data(), whole.w);
    const SDL_Rect part{whole.x + 7, whole.y + 5, 19, 23};
    std::vector<std::uint32_t> cut(static_cast<std::size_t>(part.w * part.h), 0xDEADBEEFu);
    turnInto(source, turn, part, cut.data(), part.w);
    long drawn = 0;
    for (int y = 0; y < part.h; ++y)
        for (int x = 0; x < part.w; ++x) {
            const std::uint32_t expected = all[(part.y - whole.y + y) * whole.w + (part.x - whole.x + x)];
            EXPECT_EQ(cut[y * part.w + x], expected) << "at " << part.x + x << "," << part.y + y;
            drawn += expected != 0;
        }
    EXPECT_GT(drawn, 50) << "the part shows some of the ring";
    const int hole = (static_cast<int>(turn.cy) - whole.y) * whole.w + (static_cast<int>(turn.cx) - whole.x);
    EXPECT_EQ(all[static_cast<std::size_t>(hole)], 0u) << "the ring's hole stays clear";
}

}  // namespace
}  // namespace platform::sdl

// The still layers a renderer keeps drawn between frames: every frame looks exactly as if it were
// drawn afresh, whichever of its items changed since the frame before.

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlTestSupport.h"
#include "platform/core/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameChange.h"

namespace platform::sdl {
namespace {

constexpr int kWidth = 90, kHeight = 160;

/// A software renderer drawing into its own picture.
struct Target {
    // Declared before the renderer, so it is destroyed after it: the renderer draws into this
    // surface until its own end. The 32-bit format fits the Uint32 pixels below.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};

    std::vector<Uint32> pixels() {
        // SDL may hold drawing commands back in a batch; without the flush the surface could lack
        // the latest ones.
        SDL_RenderFlush(renderer.get());
        std::vector<Uint32> out(static_cast<std::size_t>(kWidth) * kHeight);
        // Copies row by row, because a surface's pitch may be larger than the 360 bytes that 90
        // pixels need.
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y) * kWidth], static_cast<const char*>(surface->pixels) + y * surface->pitch,
                        kWidth * 4);
        return out;
    }
};

// The position is the centre: the cover at 45, 80 with a size of 300 by 400 spans x from -105 to
// 195 and y from -120 to 280.
DrawItem rect(float cx, float cy, float w, float h, Color tint, float radius = 0) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.cx = cx, item.cy = cy, item.w = w, item.h = h, item.tint = tint, item.radius = radius;
    return item;
}

/// A rect far beyond the target on every side, as the fade's cover is.
DrawItem cover(float alpha) { return rect(45, 80, 300, 400, {0.05f, 0.1f, 0.2f, alpha}); }

/// A table, a translucent board with a picture and a label on it, and a pawn on top.
DrawList aFrame(Assets& assets) {
    // Items are drawn in list order, the last on top. The changes in the test below pick items by
    // position, the label as index 3 and the pawn as the last, so a new item here can shift what
    // they touch.
    DrawList list;
    list.screenWidth = kWidth, list.screenHeight = kHeight;
    list.background = {0.1f, 0.2f, 0.3f, 1};
    // Leaves a bar of 5 pixels above and below the viewport, which the later viewport change takes
    // away.
    list.viewportX = 0, list.viewportY = 5, list.viewportW = kWidth, list.viewportH = kHeight - 10;
    list.items.push_back(rect(45, 80, 100, 170, {0.2f, 0.5f, 0.2f, 1}));
    list.items.push_back(rect(45, 70, 70, 70, {1, 1, 1, 0.4f}, 12));
    DrawItem picture;
    picture.sprite = assets.sprite("fixture/checker");
    picture.cx = 40, picture.cy = 60, picture.w = 33.3f, picture.h = 21, picture.tint = {1, 1, 1, 0.8f};
    list.items.push_back(picture);
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = "Red";
    label.fontPx = 14, label.cx = 45, label.cy = 110, label.w = 80, label.h = 20, label.tint = {1, 1, 0, 1};
    list.items.push_back(label);
    list.items.push_back(rect(30, 40, 12, 16, {0.9f, 0.1f, 0.1f, 1}, 4));
    return list;
}

using Change = std::pair<const char*, std::function<void(DrawList&)>>;

/// Frame after frame, each with one change to the frame before.
std::vector<Change> changesFrameByFrame() {
    return {
        {"nothing", [](DrawList&) {}},
        {"nothing again", [](DrawList&) {}},
        {"the top item moves", [](DrawList& l) { l.items.back().cx += 3; }},
        {"the top item moves on", [](DrawList& l) { l.items.back().cx += 6; }},
        {"the label changes", [](DrawList& l) { l.items[3].text = "Blue"; }},
        {"the picture turns", [](DrawList& l) { l.items[2].rotation = 17; }},
        {"the picture turns on", [](DrawList& l) { l.items[2].rotation = 31.5f; }},
        {"the picture grows", [](DrawList& l) { l.items[2].w = 41.7f, l.items[2].h = 26.2f; }},
        {"an item at the bottom changes colour", [](DrawList& l) { l.items[0].tint.g = 0.6f; }},
        {"an item goes", [](DrawList& l) { l.items.erase(l.items.begin() + 1); }},
        {"an item comes at the bottom", [](DrawList& l) { l.items.insert(l.items.begin(), rect(10, 10, 20, 20, {1, 0, 1, 1})); }},
        {"the background changes", [](DrawList& l) { l.background.b = 0.6f; }},
        {"the viewport changes", [](DrawList& l) { l.viewportY = 0, l.viewportH = kHeight; }},
        {"a cover comes over everything", [](DrawList& l) { l.items.push_back(cover(0.3f)); }},
        {"the top item moves under the cover", [](DrawList& l) { l.items[l.items.size() - 2].cx -= 4; }},
        {"the cover darkens", [](DrawList& l) { l.items.back().tint.a = 0.7f; }},
        {"the cover hides everything", [](DrawList& l) { l.items.back().tint.a = 1; }},
        {"the top item moves under the whole cover", [](DrawList& l) { l.items[l.items.size() - 2].cx -= 4; }},
        {"the cover goes", [](DrawList& l) { l.items.pop_back(); }},
        {"another screen comes", [](DrawList& l) {
             l.items = {rect(45, 80, 90, 150, {0.3f, 0.3f, 0.6f, 1}), rect(45, 40, 60, 30, {1, 0.8f, 0, 1}, 6)};
         }},
        {"the new screen stands still", [](DrawList&) {}},
        {"its top item moves", [](DrawList& l) { l.items.back().cy += 5; }},
        {"a label comes on top", [](DrawList& l) {
             DrawItem label;
             label.kind = DrawItem::Kind::Text;
             label.text = "Your turn";
             label.fontPx = 12, label.cx = 45, label.cy = 120, label.w = 20, label.h = 10, label.tint = {1, 1, 1, 1};
             l.items.push_back(label);
         }},
        {"nothing at last", [](DrawList&) {}},
    };
}

/// Pixels of the kept target unlike those of the list drawn afresh by a new renderer.
long pixelsUnlikeAFreshDrawing(Target& kept, const DrawList& list, Assets& assets) {
    Target fresh;
    DrawListRenderer(fresh.renderer.get(), assets).render(list);
    const std::vector<Uint32> got = kept.pixels(), expected = fresh.pixels();
    long differing = 0;
    for (std::size_t i = 0; i < got.size(); ++i) differing += got[i] != expected[i];
    return differing;
}

TEST(BackdropTest, EveryFrameLooksAsIfDrawnAfresh) {
    TtfGuard ttf;
    Assets assets({test::renderFixtures(), DT_BUILD_ASSETS});
    Target kept;
    DrawListRenderer keeping(kept.renderer.get(), assets);
    DrawList list = aFrame(assets);
    for (const auto& [what, change] : changesFrameByFrame()) {
        SCOPED_TRACE(what);
        change(list);
        keeping.render(list);
        EXPECT_EQ(pixelsUnlikeAFreshDrawing(kept, list, assets), 0) << "pixels unlike the frame drawn afresh";
    }
}

// The window draws only what a frame changes (nothing at all when nothing does, or when all that
// changes lies beneath a dialog's dark cover): what it then shows must be the frame it last drew,
// drawn afresh.
TEST(BackdropTest, AFrameDrawnOnlyWhereItChangedLooksAsIfDrawnAfresh) {
    TtfGuard ttf;
    Assets assets({test::renderFixtures(), DT_BUILD_ASSETS});
    Target kept;
    DrawListRenderer keeping(kept.renderer.get(), assets);
    DrawList shown, list = aFrame(assets);
    int drawnInPart = 0, notDrawn = 0;
    for (const auto& [what, change] : changesFrameByFrame()) {
        SCOPED_TRACE(what);
        change(list);
        const FrameChange frame = frameChange(shown, list);
        switch (frame.kind) {
            case FrameChange::Kind::None: ++notDrawn; break;
            case FrameChange::Kind::Area:
                ++drawnInPart;
                keeping.render(list, frame.area);
                break;
            case FrameChange::Kind::Whole: keeping.render(list); break;
        }
        if (frame.kind != FrameChange::Kind::None) shown = list;
        EXPECT_EQ(pixelsUnlikeAFreshDrawing(kept, shown, assets), 0) << "pixels unlike the frame drawn afresh";
    }
    EXPECT_GE(drawnInPart, 10);  // the test draws in part most of the time, as the window does
    EXPECT_EQ(notDrawn, 5);  // the frames that change nothing (the first one aside), and beneath the dark cover
}

// A cover over the whole screen is drawn its own faster way: it must still blend as any rect does.
TEST(BackdropTest, ACoverOverTheWholeScreenBlendsItsColourOverTheFrame) {
    Assets assets({test::renderFixtures(), DT_BUILD_ASSETS});
    DrawList list;
    list.screenWidth = kWidth, list.screenHeight = kHeight;
    list.background = {0.8f, 0.4f, 0.2f, 1};
    // Pure green, so that even a slight blend of the cover over the bar would lower its green
    // channel below 255.
    list.letterbox = {0, 1, 0, 1};
    list.viewportX = 0, list.viewportY = 10, list.viewportW = kWidth, list.viewportH = kHeight - 20;
    list.items.push_back(cover(0.5f));
    Target target;
    DrawListRenderer drawer(target.renderer.get(), assets);
    for (const float alpha : {0.5f, 1.0f}) {
        SCOPED_TRACE(alpha);
        list.items.back().tint.a = alpha;
        drawer.render(list);
        const std::vector<Uint32> pixels = target.pixels();
        // In ARGB8888 red starts at bit 16, green at bit 8 and blue at bit 0; those are the shifts
        // passed below.
        const auto channelAt = [&pixels](int x, int y, int shift) {
            return static_cast<int>((pixels[static_cast<std::size_t>(y) * kWidth + x] >> shift) & 0xFF);
        };
        const Color& c = list.items.back().tint;
        // The usual blend of cover over background. At alpha 0.5 red is 0.05 * 0.5 + 0.8 * 0.5 =
        // 0.425, or 108 of 255; at alpha 1 only the cover's 0.05 is left, or 13.
        const int expectedRed = static_cast<int>(std::lround((c.r * alpha + 0.8f * (1 - alpha)) * 255));
        const int expectedBlue = static_cast<int>(std::lround((c.b * alpha + 0.2f * (1 - alpha)) * 255));
        // The first and last pixel of the viewport and its middle: rows 10 to 149 belong to it, so
        // a cover that stops one pixel short shows up. The tolerance of 2 allows for rounding in
        // the blend.
        for (const auto& [x, y] : {std::pair{0, 10}, std::pair{45, 80}, std::pair{kWidth - 1, kHeight - 11}}) {
            EXPECT_NEAR(channelAt(x, y, 16), expectedRed, 2) << x << "," << y;
            EXPECT_NEAR(channelAt(x, y, 0), expectedBlue, 2) << x << "," << y;
        }
        // Row 5 lies in the upper bar, which takes up rows 0 to 9. The cover's rect reaches beyond
        // it, so the drawing has to be clipped to the viewport.
        EXPECT_EQ(channelAt(45, 5, 8), 255) << "the letterbox bar is not covered";
    }
}

}  // namespace
}  // namespace platform::sdl

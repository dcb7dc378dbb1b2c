// The pictures of the screen a faded change leads to are made ready under the fade's cover, on
// the real software renderer: the frame that switches finds them in the cache, at the size the
// screen has then.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/backend/sdl/NextScreen.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlTestSupport.h"
#include "platform/components/DrawPass.h"
#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"

namespace platform::sdl {
namespace {

using support::TempDir;

constexpr int kGoldenScene = 0;     // a board, dice, a pawn and a canvas of labels and images
constexpr int kLetterboxScene = 1;  // a camera and nothing else
constexpr int kLargest = 360;

DrawItem coverOver(const DrawList& frame, float alpha) {
    DrawItem cover;
    cover.kind = DrawItem::Kind::Rect;
    cover.cx = frame.viewportX + frame.viewportW / 2, cover.cy = frame.viewportY + frame.viewportH / 2;
    cover.w = frame.viewportW * 2, cover.h = frame.viewportH * 2;
    cover.tint = {0, 0, 0, alpha};
    return cover;
}

/// A screen left by a faded change: its frames, the cover on top, drawn by one renderer as the
/// window draws them.
class NextScreenTest : public ::testing::Test {
protected:
    void SetUp() override { engine_->loadScene(kLetterboxScene); }

    /// One frame of the screen being left, under a cover of that opacity.
    void coveredFrame(float alpha) {
        buildDrawList(*engine_, frame_);
        frame_.items.push_back(coverOver(frame_, alpha));
        drawer_.render(frame_);
        next_.follow(*engine_, drawer_, frame_);
    }

    /// What the next scene shows first, as its file sets it out, on the screen as it is.
    DrawList nextScreen() {
        DrawList list;
        buildSceneDrawList(*engine_, kGoldenScene, list);
        return list;
    }

    /// Covered frames until the next screen's pictures are ready; the workers need some time of
    /// their own, so each frame waits a little, within a bound far beyond what they need.
    bool coverUntilReady() {
        for (int frame = 0; frame < 2000; ++frame) {
            coveredFrame(1);
            if (drawer_.picturesReady(nextScreen())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    TtfGuard ttf_;
    TempDir prefs_;
    std::unique_ptr<Engine> engine_ = test::renderEngine(prefs_, 180, 320);
    SurfacePtr surface_{SDL_CreateRGBSurfaceWithFormat(0, kLargest, kLargest * 16 / 9, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer_{SDL_CreateSoftwareRenderer(surface_.get())};
    DrawListRenderer drawer_{renderer_.get(), engine_->assets()};
    NextScreen next_;
    DrawList frame_;
};

TEST_F(NextScreenTest, ThePreviewOfAScreenIsItsFirstFrameWithoutItsLabels) {
    const DrawList preview = nextScreen();
    engine_->loadScene(kGoldenScene);
    engine_->step(support::kFrame);
    DrawList first;
    buildDrawList(*engine_, first);
    ASSERT_GT(preview.items.size(), 3u);
    ASSERT_GE(first.items.size(), preview.items.size()) << "the first frame adds its onGui labels on top";
    EXPECT_EQ(preview.viewportW, first.viewportW);
    EXPECT_EQ(preview.viewportH, first.viewportH);
    for (std::size_t i = 0; i < preview.items.size(); ++i) {
        SCOPED_TRACE(i);
        const DrawItem &a = preview.items[i], &b = first.items[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.sprite, b.sprite);
        EXPECT_EQ(a.text, b.text);
        EXPECT_FLOAT_EQ(a.cx, b.cx);
        EXPECT_FLOAT_EQ(a.cy, b.cy);
        EXPECT_FLOAT_EQ(a.w, b.w);
        EXPECT_FLOAT_EQ(a.h, b.h);
    }
}

TEST_F(NextScreenTest, UnderTheCoverTheNextScreensPicturesAreMadeBeforeTheSwitch) {
    engine_->expectScene(9);
    EXPECT_EQ(engine_->expectedScene(), -1) << "no such scene";
    engine_->expectScene(kGoldenScene);
    coveredFrame(0.5f);
    coveredFrame(0.5f);
    EXPECT_FALSE(drawer_.picturesReady(nextScreen())) << "nothing starts while the fade still shows the screen";
    ASSERT_TRUE(coverUntilReady());

    engine_->loadScene(kGoldenScene);
    EXPECT_EQ(engine_->expectedScene(), -1) << "the switch ends the expectation";
    engine_->step(support::kFrame);
    DrawList first;
    buildDrawList(*engine_, first);
    EXPECT_TRUE(drawer_.picturesReady(first)) << "the switch frame rasterises nothing";
}

TEST_F(NextScreenTest, AScreenResizedUnderTheCoverGetsItsPicturesAtItsNewSize) {
    engine_->expectScene(kGoldenScene);
    ASSERT_TRUE(coverUntilReady());

    engine_->setScreenSize(kLargest, kLargest * 16 / 9);
    EXPECT_FALSE(drawer_.picturesReady(nextScreen())) << "pictures of the old size do not serve the new one";
    ASSERT_TRUE(coverUntilReady());
}

}  // namespace
}  // namespace platform::sdl

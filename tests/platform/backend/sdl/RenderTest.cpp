// The software renderer draws a fixture scene the same way every time: compared with a committed
// picture. DT_UPDATE_GOLDEN=1 rewrites that picture after a deliberate change to the look.

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlTestSupport.h"
#include "platform/backend/sdl/SoftwareRender.h"
#include "platform/components/Camera.h"
#include "platform/components/DrawPass.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Gui.h"

namespace platform::sdl {

/// An immediate-mode label, as the game's dialog labels draw theirs.
class GoldenLabel : public Behaviour {
public:
    std::string text;
    Vec2 at;
    float fontSize = 16;
    Color color;

    // The quoted names are kept apart from the C++ ones: renaming a member leaves the name it is
    // described by as it was.
    static void describe(Describer<GoldenLabel>& d) {
        d.field("text", &GoldenLabel::text);
        d.field("at", &GoldenLabel::at);
        d.field("fontSize", &GoldenLabel::fontSize);
        d.field("color", &GoldenLabel::color);
    }
    void onGui() override { Gui::label({at.x, at.y, 0, 0}, text, GuiStyle{fontSize, color, false, -1}); }
};
DT_REGISTER_CLASS(GoldenLabel);

namespace {

namespace fs = std::filesystem;
using support::TempDir;

// Out of 255, for the worst channel of a pixel. A distance of exactly 8 still passes.
constexpr int kChannelTolerance = 8;
// A share of the whole picture: at 360x640 there are 230400 pixels, so 1152 may be beyond the
// tolerance.
constexpr double kMaxPixelsBeyond = 0.005;

// Null when the file cannot be read or converted, with the reason left in SDL_GetError(). The
// conversion gives both pictures one pixel layout, which pixelAt() and the comparison rely on,
// whatever format the PNG was stored in.
SurfacePtr loadArgb(const fs::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

Uint32 pixelAt(const SDL_Surface& s, int x, int y) {
    // The pitch is the length of a row in bytes and may include padding, so it is divided by the 4
    // bytes of a pixel instead of using the width. The surface must have 32 bits per pixel, and x
    // and y must lie inside it.
    return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
}

// The largest difference among the four bytes, alpha included, not their sum: 0xFF102030 against
// 0xFF182030 gives 8.
int channelDistance(Uint32 a, Uint32 b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

/// Pixels further than the tolerance apart; `diff` shows them red over a faded copy of `actual`.
long countDifferences(const SDL_Surface& expected, const SDL_Surface& actual, SDL_Surface& diff) {
    // The loops run over the size of `actual` and index all three surfaces with it, so the caller
    // checks that the sizes match first.
    long beyond = 0;
    for (int y = 0; y < actual.h; ++y)
        for (int x = 0; x < actual.w; ++x) {
            const Uint32 got = pixelAt(actual, x, y);
            const bool off = channelDistance(pixelAt(expected, x, y), got) > kChannelTolerance;
            beyond += off ? 1 : 0;
            // Shifting by two quarters the channels, and the mask clears the bits that slid in
            // from the neighbouring channel; alpha is then set to full. For example 0xFF43A047
            // becomes 0xFF102811, dark enough for the red to stand out.
            const Uint32 faded = 0xFF000000u | ((got >> 2) & 0x003F3F3Fu);
            static_cast<Uint32*>(diff.pixels)[y * (diff.pitch / 4) + x] = off ? 0xFFFF0000u : faded;
        }
    return beyond;
}

TEST(GoldenFrameTest, FixtureSceneLooksLikeTheCommittedPicture) {
    TempDir prefs;
    auto engine = test::renderEngine(prefs, 360, 640);
    engine->loadScene(0);
    engine->step(1.0f / 60.0f);
    const fs::path golden = test::renderFixtures() / "golden.png";
    const fs::path actual = test::testOutputFolder() / "golden-actual.png";
    std::string error;
    ASSERT_TRUE(renderToPng(*engine, actual.string(), error)) << error;

    // Looks at whether the variable is set, not at its value, so "0" also rewrites the picture. It
    // comes after the render has succeeded, so a failed render never replaces the committed file,
    // and the skip ends the test here.
    if (std::getenv("DT_UPDATE_GOLDEN")) {
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "DT_UPDATE_GOLDEN is set: wrote " << golden;
    }
    // The fresh frame is read back from its PNG too, so both pictures have been through the same
    // saving and loading.
    const SurfacePtr want = loadArgb(golden), got = loadArgb(actual);
    ASSERT_TRUE(want) << "cannot read " << golden << " (DT_UPDATE_GOLDEN=1 makes it): " << SDL_GetError();
    ASSERT_TRUE(got) << "cannot read back " << actual << ": " << SDL_GetError();
    // Fatal on purpose: countDifferences() would read past the end of a smaller picture.
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    SurfacePtr diff(SDL_CreateRGBSurfaceWithFormat(0, got->w, got->h, 32, SDL_PIXELFORMAT_ARGB8888));
    const long beyond = countDifferences(*want, *got, *diff);
    const long allowed = static_cast<long>(kMaxPixelsBeyond * got->w * got->h);
    if (beyond > allowed) {
        const fs::path diffFile = test::testOutputFolder() / "golden-diff.png";
        IMG_SavePNG(diff.get(), diffFile.string().c_str());
        ADD_FAILURE() << beyond << " pixels differ by more than " << kChannelTolerance << " (at most "
                      << allowed << " may): see " << diffFile << " (red) and " << actual
                      << "; after a deliberate change of the look run the test with DT_UPDATE_GOLDEN=1";
    }
}

/// The camera keeps its 9:16 picture on any screen: bars fill the rest.
TEST(LetterboxTest, CameraKeepsItsAspectOnAnyScreen) {
    struct Case {
        int width, height;
        float x, y, w, h;  // where the picture lies
    };
    // The second row of numbers comes from the ratio: at 1000x1000 the picture is 1000 * 9 / 16 =
    // 562.5 wide, leaving (1000 - 562.5) / 2 = 218.75 on either side. At 900x2000 it is 900 * 16 /
    // 9 = 1600 high, leaving 200 above and below.
    const Case cases[] = {
        {1000, 1000, 218.75f, 0, 562.5f, 1000},  // wider than 9:16: bars left and right
        {900, 2000, 0, 200, 900, 1600},          // taller: bars above and below
        {360, 640, 0, 0, 360, 640},              // exactly 9:16: no bars
    };
    const Uint32 bar = 0xFF000000u, picture = 0xFF43A047u;  // the letterbox and the fixture's background
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TempDir prefs;
        auto engine = test::renderEngine(prefs, c.width, c.height);
        engine->loadScene(1);
        engine->step(1.0f / 60.0f);
        DrawList list;
        buildDrawList(*engine, list);
        EXPECT_FLOAT_EQ(list.viewportX, c.x);
        EXPECT_FLOAT_EQ(list.viewportY, c.y);
        EXPECT_FLOAT_EQ(list.viewportW, c.w);
        EXPECT_FLOAT_EQ(list.viewportH, c.h);

        std::string error;
        const SurfacePtr frame = renderToSurface(*engine, error);
        ASSERT_TRUE(frame) << error;
        // The edges may fall inside a pixel, so they are cut to whole numbers and the probes keep
        // a little away from them. At 1000x1000 the edges 218.75 and 781.25 become 218 and 781;
        // the picture is probed at columns 219 and 779, the bars at 216 and 782.
        const int left = static_cast<int>(c.x), top = static_cast<int>(c.y);
        const int right = static_cast<int>(c.x + c.w), bottom = static_cast<int>(c.y + c.h);
        const int midX = c.width / 2, midY = c.height / 2;
        std::vector<std::pair<SDL_Point, Uint32>> probes{{{midX, midY}, picture},
                                                         {{left + 1, midY}, picture},
                                                         {{right - 2, midY}, picture},
                                                         {{midX, top + 1}, picture},
                                                         {{midX, bottom - 2}, picture}};
        // Bars are probed where there is room for one. At 360x640 none of the four conditions
        // holds, and the five probes of the picture remain.
        if (left > 1) probes.push_back({{left - 2, midY}, bar});
        if (right < c.width - 1) probes.push_back({{right + 1, midY}, bar});
        if (top > 1) probes.push_back({{midX, top - 2}, bar});
        if (bottom < c.height - 1) probes.push_back({{midX, bottom + 1}, bar});
        for (const auto& [at, colour] : probes)
            EXPECT_EQ(pixelAt(*frame, at.x, at.y), colour) << "at " << at.x << "," << at.y;
    }
}

TEST(ScreenshotTest, UnwritableFileIsAClearError) {
    TempDir prefs;
    auto engine = test::renderEngine(prefs, 64, 64);
    engine->loadScene(1);
    const std::string missingFolder = (prefs.path() / "no-such-folder" / "shot.png").string();
    // `reason` is a piece of text the error must contain. Where the system's wording may vary, it
    // is just the path, so the message has to name the file.
    const struct {
        std::string file, reason;
    } cases[] = {
        {missingFolder, missingFolder},
        {"/dev/full", "cannot write /dev/full in full"},  // opens, then takes no byte
        {"/proc/version", "/proc/version"},                // read-only (as root: opens, refuses the write)
        {prefs.path().string(), prefs.path().string()},    // a folder
        {(prefs.path() / "shot").string() + std::string(1, '\0') + ".png", "holds a NUL byte"},
        {"", "the file name is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(renderToPng(*engine, c.file, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A C string ends at its first NUL, so passing that name on unchecked would have created
    // "shot" and looked like success.
    EXPECT_FALSE(fs::exists(prefs.path() / "shot")) << "the name was cut at the NUL and written";
}

// Zoomed far in, a sprite is many times the target: only the part on the target is drawn, so the
// frame comes out at the target's size with the sprite's own colour in it (a full-size copy of a
// destination this large would need gigabytes).
TEST(ZoomTest, DeepZoomDrawsOnlyWhatReachesTheTarget) {
    support::TempDir prefs;
    auto engine = test::renderEngine(prefs, 360, 640);
    engine->loadScene(0);
    engine->step(1.0f / 60.0f);
    Camera& camera = *mainCamera(*engine);
    camera.node()->setPosition({1.3f, -2.9f, -10});  // the pawn, turned 30 degrees
    // Renders with the given camera size and returns the middle pixel. The checks inside are
    // EXPECTs because a fatal ASSERT cannot be used in a lambda that returns a value; a failed
    // render gives 0, whose alpha of 0 is far from an opaque colour.
    const auto centre = [&](float size) {
        camera.orthographicSize = size;
        std::string error;
        const SurfacePtr frame = renderToSurface(*engine, error);
        EXPECT_TRUE(frame) << error;
        if (!frame) return Uint32{0};
        EXPECT_EQ(frame->w, 360);
        EXPECT_EQ(frame->h, 640);
        return pixelAt(*frame, 180, 320);
    };
    // The reference is the sprite at a moderate zoom, not a fixed colour, so the test does not
    // depend on the exact shade in the fixture.
    const Uint32 near = centre(0.5f);
    for (float size : {0.1f, 1e-3f, 1e-6f}) {
        SCOPED_TRACE("camera.size " + std::to_string(size));
        // The middle pixel covers an ever smaller spot of the sprite as the zoom grows, so its
        // colour may shift a little: up to 24 per channel is accepted.
        EXPECT_LE(channelDistance(centre(size), near), 3 * kChannelTolerance);
    }
}

}  // namespace
}  // namespace platform::sdl

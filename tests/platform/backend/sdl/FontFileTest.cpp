// A font is read through the game's one reader of data files: a pipe in place of the font file once
// hung the first frame with text; now the text is left out, with one log line naming the file.

#include <SDL.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl/DrawListRenderer.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlTestSupport.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"

namespace platform::sdl {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

TEST(FontFileTest, AFontThatIsNoPlainFileIsLoggedNamingItAndTheTextLeftOut) {
    TtfGuard ttf;
    support::TempDir root;
    std::filesystem::create_directories(root / "fonts");
    const std::filesystem::path font = root / "fonts/DejaVuSans.ttf";
    ASSERT_EQ(::mkfifo(font.c_str(), 0644), 0);
    Assets assets({root.path()});
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_ARGB8888));
    const RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    DrawListRenderer drawer(renderer.get(), assets);

    DrawList list;
    list.screenWidth = 90, list.screenHeight = 160;
    list.viewportW = 90, list.viewportH = 160;
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = "Red";
    label.fontPx = 14, label.cx = 45, label.cy = 80, label.w = 80, label.h = 20, label.tint = {1, 1, 1, 1};
    list.items.push_back(label);
    Log::setEchoToStderr(false);
    Log::takeCapturedLines();
    drawer.render(list);
    EXPECT_THAT(Log::takeCapturedLines(),
                Contains(AllOf(HasSubstr("cannot open font fonts/DejaVuSans.ttf"), HasSubstr(font.string()),
                               HasSubstr("not a regular file"))));
    Log::setEchoToStderr(true);
}

}  // namespace
}  // namespace platform::sdl

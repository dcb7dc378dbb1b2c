// The window loop ends with the preferences on disk, whether the player closes the window or the
// game asks to quit (SDL's dummy video driver: no screen needed).

#include <SDL.h>
#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"

namespace platform::sdl::test {
namespace {

struct EndingCase {
    const char* name;
    void (*end)(Engine& engine);  // done before the loop starts: its first frame sees it
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class WindowQuitTest : public ::testing::TestWithParam<EndingCase> {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Held for the test, so that an event pushed now is still queued when the loop starts.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_VIDEODRIVER");
    }
};

TEST_P(WindowQuitTest, LeavesTheValuesTheGameWroteOnDisk) {
    support::TempDir prefs;
    const auto engine = renderEngine(prefs, 90, 160);
    engine->prefs().setString("Consent", "1");  // written with no explicit save, as the splash does

    GetParam().end(*engine);
    WindowOptions options;
    options.width = 90;
    options.height = 160;
    ASSERT_EQ(runWindow(*engine, options), 0);

    EXPECT_EQ(PrefStore(prefs.path()).getString("Consent"), "1");
}

INSTANTIATE_TEST_SUITE_P(Ending, WindowQuitTest,
                         ::testing::Values(EndingCase{"WindowClosed",
                                                      [](Engine&) {
                                                          SDL_Event quit{};
                                                          quit.type = SDL_QUIT;
                                                          ASSERT_EQ(SDL_PushEvent(&quit), 1)
                                                              << SDL_GetError();
                                                      }},
                                           EndingCase{"QuitRequested", [](Engine& e) { e.services().system().quit(); }}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace platform::sdl::test

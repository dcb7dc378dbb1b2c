// The window loop ends with the preferences on disk, whether the player closes the window or the
// game asks to quit; a screen it cannot load ends it with the error (SDL's dummy video driver: no
// screen needed).

#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/DataError.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Services.h"

namespace platform::sdl::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

struct EndingCase {
    const char* name;
    void (*end)(Engine& engine);  // done before the loop starts: its first frame sees it
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class DummyWindowTest : public ::testing::Test {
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

class WindowQuitTest : public DummyWindowTest, public ::testing::WithParamInterface<EndingCase> {};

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

/// The screen the first one moves on to, and what becomes of its file.
struct UnloadableScreen {
    const char* name;
    const char* firstScreen;  // the class on scene 0 that moves on to scene 1
    std::function<void(const fs::path& scenes)> before;  // before the engine lists the scenes
    std::function<void(const fs::path& scenes)> after;   // once it has
    const char* says;
};

const UnloadableScreen kUnloadable[] = {
    {"no file, after a delayed call", "SplashScript", [](const fs::path&) {}, [](const fs::path&) {},
     "no scene with index 1"},
    {"no file, on the first frame", "NextSceneLoader", [](const fs::path&) {}, [](const fs::path&) {},
     "no scene with index 1"},
    {"a folder in its place", "SplashScript", [](const fs::path& s) { fs::create_directory(s / "1-menu.json"); },
     [](const fs::path&) {}, "1-menu.json: a folder, not a file"},
    {"deleted while the game runs", "SplashScript",
     [](const fs::path& s) { std::ofstream(s / "1-menu.json") << R"({"nodes": []})"; },
     [](const fs::path& s) { fs::remove(s / "1-menu.json"); }, "1-menu.json: no such file"},
};

/// Never the window sitting on the splash for ever: the loop ends with the error, which main shows
/// in a message box before it exits with 1.
TEST_F(DummyWindowTest, AScreenThatCannotBeLoadedEndsTheWindowWithTheErrorNamingTheFile) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    for (const UnloadableScreen& screen : kUnloadable) {
        SCOPED_TRACE(screen.name);
        support::TempDir scenes, prefs;
        std::ofstream(scenes / "0-splash.json")
            << R"({"nodes": [{"name": "Splash", "components": [{"class": ")" << screen.firstScreen << R"("}]}]})";
        screen.before(scenes.path());
        Engine engine(support::engineOptions(scenes.path(), prefs.path(), {}, 90, 160));
        screen.after(scenes.path());
        // Should the loop wait for ever, this ends it, and the test fails.
        const SDL_TimerID stop = SDL_AddTimer(
            10000,
            [](Uint32, void*) -> Uint32 {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return 0;
            },
            nullptr);
        WindowOptions options;
        options.width = 90;
        options.height = 160;
        options.startScene = 0;
        try {
            runWindow(engine, options);
            ADD_FAILURE() << "the window ran on";
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), AllOf(HasSubstr(screen.says), HasSubstr(scenes.path().string())));
        }
        SDL_RemoveTimer(stop);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

}  // namespace
}  // namespace platform::sdl::test

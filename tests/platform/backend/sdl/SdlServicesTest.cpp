// The window's link opener against a stand-in for the desktop's opener on PATH: the link reaches it
// whole, it is the game's own child, and the game reaps it once it has ended. Started the way
// SDL_OpenURL does, it was handed to the system's first process, and where that one reaps late or
// never, each link opened left a zombie behind.

#include "platform/backend/sdl/SdlServices.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/services/RecordingServices.h"
#include "support/EngineHarness.h"

namespace platform::sdl {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Polls `done` for up to five seconds.
template <class Check>
bool within5s(Check done) {
    for (int waited = 0; waited < 5000; waited += 10) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

TEST(SdlServicesTest, TheLinkOpenerGetsTheLinkAndLeavesNothingBehind) {
    support::TempDir bin, scenes, prefs;
    const fs::path opener = bin / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.url\"\nprintf '%s' $PPID > "
                             "\"$0.parent\"\nprintf '%s' $$ > \"$0.pid\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string path = ::getenv("PATH") ? ::getenv("PATH") : "";
    ::setenv("PATH", (bin.path().string() + ":" + path).c_str(), 1);

    Engine engine(support::engineOptions(scenes.path(), prefs.path()));
    SdlServices services(engine.recording());
    services.openUrl("https://example.com/privacy policy?a=1&b=2");
    ::setenv("PATH", path.c_str(), 1);

    ASSERT_TRUE(within5s([&] { return !contentOf(bin / "xdg-open.pid").empty(); })) << "the opener never ran";
    EXPECT_EQ(contentOf(bin / "xdg-open.url"), "https://example.com/privacy policy?a=1&b=2");
    EXPECT_EQ(contentOf(bin / "xdg-open.parent"), std::to_string(::getpid())) << "not the game's own child";
    const fs::path process = "/proc/" + contentOf(bin / "xdg-open.pid");
    EXPECT_TRUE(within5s([&] { return !fs::exists(process); })) << "the opener stays behind as " << process;
}

}  // namespace
}  // namespace platform::sdl

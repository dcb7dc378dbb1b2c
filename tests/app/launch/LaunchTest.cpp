// How a run starts: the screen size from the command line, the preference folder of a run, and
// the engine set-up.

#include "app/launch/Launch.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/DataError.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace launch {
namespace {

struct SizeCase {
    const char* text;
    bool accepted;
    int width, height;
};

// Both limits are inclusive: 16 and 16384 are taken, 15 and 16385 are refused. The rest must be
// two plain numbers around a single x, with no sign, space or third part.
const SizeCase kSizes[] = {
    {"720x1280", true, 720, 1280}, {"16x16", true, 16, 16},     {"16384x16384", true, 16384, 16384},
    {"15x1280", false, 0, 0},      {"720x16385", false, 0, 0},  {"720", false, 0, 0},
    {"720x", false, 0, 0},         {"x1280", false, 0, 0},      {"720 x1280", false, 0, 0},
    {"-720x1280", false, 0, 0},    {"720x1280x2", false, 0, 0}, {"", false, 0, 0},
};

TEST(LaunchTest, ScreenSizeIsWidthByHeightWithinTheLimits) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.text);
        // Starting from -1, a size that is accepted but never written would show. After a refusal
        // the two values are not looked at.
        int width = -1, height = -1;
        EXPECT_EQ(parseScreenSize(c.text, width, height), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

TEST(LaunchTest, ARunWithoutAPreferenceFolderGetsATemporaryOneRemovedAfterIt) {
    std::filesystem::path folder;
    {
        // An empty path asks for a temporary folder, which lives as long as this object. The path
        // is copied out so that the folder can be looked for after the block has ended.
        const PrefsFolder prefs("");
        folder = prefs.path();
        ASSERT_TRUE(std::filesystem::is_directory(folder));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(LaunchTest, AGivenPreferenceFolderIsKept) {
    const std::filesystem::path given = std::filesystem::temp_directory_path() / "dt-launch-given";
    std::filesystem::create_directories(given);
    { const PrefsFolder prefs(given); }
    // The object is already destroyed here, and only a folder it made itself may go with it. The
    // test therefore removes this one on its own.
    EXPECT_TRUE(std::filesystem::is_directory(given));
    std::filesystem::remove_all(given);
}

TEST(LaunchTest, AMissingSceneFolderIsNamed) {
    try {
        // The call has to throw, and the message has to repeat the folder as it was given, so that
        // a mistyped path can be recognised.
        gameEngineOptions("no/such/scenes", "", 720, 1280);
        FAIL() << "a missing scene folder was accepted";
    } catch (const platform::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/scenes"), std::string::npos) << e.what();
    }
}

TEST(LaunchTest, NoSceneFolderMeansTheGamesOwn) {
    const platform::Engine::Options o = gameEngineOptions("", "prefs", 640, 480);
    EXPECT_EQ(o.sceneDir, std::filesystem::path(DT_SOURCE_ASSETS) / "scenes");
    EXPECT_EQ(o.prefsDir, "prefs");
    EXPECT_EQ(o.screenWidth, 640);
    EXPECT_EQ(o.screenHeight, 480);
}

TEST(LaunchTest, ARunOpensTheConsentSplashUnlessAnotherSceneIsAsked) {
    struct Case {
        std::filesystem::path scenes;
        std::optional<int> asked;
        int opened;
    };
    // An asked scene wins. Without one, index 0 opens if the folder has it, otherwise the lowest
    // index there, which is 1 for the turns fixture.
    const Case cases[] = {
        {support::gameSceneDir(), std::nullopt, 0},
        {support::gameSceneDir(), 3, 3},
        {support::fixtureDir("turns"), std::nullopt, 1},  // no splash there: its lowest index
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenes.string() + " " + (c.asked ? std::to_string(*c.asked) : "-"));
        // Declared before the engine, so it is destroyed after it and the preference folder
        // outlasts its user.
        const support::TempDir prefs;
        const platform::Engine engine(gameEngineOptions(c.scenes, prefs.path(), 720, 1280));
        EXPECT_EQ(startScene(engine, c.asked), c.opened);
    }
}

}  // namespace
}  // namespace launch

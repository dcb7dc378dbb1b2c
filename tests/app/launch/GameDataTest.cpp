// Where a run finds the game's data: beside an installed program, or in the source and build trees
// for the program built there; never the source tree for an installed one.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/launch/Launch.h"
#include "platform/core/DataError.h"

namespace launch {
namespace {

/// A folder laid out as an install: <root>/bin for the program, and the data where it looks.
class InstalledLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests of this fixture side by side.
        root_ = std::filesystem::temp_directory_path() /
                (std::string("dt-launch-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(bin());
        std::filesystem::create_directories(data() / "scenes");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path bin() const { return root_ / "bin"; }
    std::filesystem::path data() const { return (bin() / DT_INSTALLED_DATA).lexically_normal(); }

    std::filesystem::path root_;
};

TEST_F(InstalledLayout, AnInstalledGameReadsOnlyTheDataBesideIt) {
    const GameData found = findGameData(bin());
    EXPECT_EQ(found.assetRoots, std::vector<std::filesystem::path>{data()});
    EXPECT_EQ(found.sceneDir, data() / "scenes");
    const platform::Engine::Options o = gameEngineOptions("", "prefs", 720, 1280, found);
    EXPECT_EQ(o.assetRoots, found.assetRoots);
    EXPECT_EQ(o.sceneDir, data() / "scenes");
}

TEST_F(InstalledLayout, AnInstalledGameWithoutItsDataNamesWhereItLooked) {
    std::filesystem::remove_all(data() / "scenes");
    try {
        findGameData(bin());
        FAIL() << "an install without its scenes was accepted";
    } catch (const platform::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(data().string()), std::string::npos) << e.what();
    }
}

TEST(LaunchTest, TheProgramInItsBuildTreeReadsTheSourceTree) {
    const GameData found = findGameData(DT_BUILD_DIR);
    EXPECT_EQ(found.assetRoots, buildTreeData().assetRoots);
    EXPECT_EQ(found.sceneDir, std::filesystem::path(DT_SOURCE_ASSETS) / "scenes");
}

TEST(LaunchTest, AProgramWhoseFolderIsUnknownFindsNoData) {
    EXPECT_THROW(findGameData(""), platform::DataError);
}

}  // namespace
}  // namespace launch

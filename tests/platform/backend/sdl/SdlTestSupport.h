// Shared by the SDL backend tests: the render fixtures, a throw-away folder and an engine over them.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"

namespace platform::sdl::test {

/// tests/fixtures/render: 0-golden.json (and its golden.png), 1-letterbox.json, and a PNG sprite
/// of their own under sprites/.
inline std::filesystem::path renderFixtures() {
    return std::filesystem::path(DT_SOURCE_ASSETS).parent_path() / "tests" / "fixtures" / "render";
}

/// Where tests leave pictures for a person to look at: beside the build's other output.
inline std::filesystem::path testOutputFolder() {
    const auto folder = std::filesystem::path(DT_BUILD_ASSETS).parent_path() / "test-output";
    std::filesystem::create_directories(folder);
    return folder;
}

/// A fresh folder under the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dt-sdl-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder from " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// An engine over the render fixtures on a screen of that size, with its preferences in `prefs`.
inline std::unique_ptr<Engine> renderEngine(const TempFolder& prefs, int width, int height) {
    Engine::Options o;
    o.assetRoots = {DT_SOURCE_ASSETS, DT_BUILD_ASSETS, renderFixtures()};
    o.sceneDir = renderFixtures();
    o.prefsDir = prefs.path();
    o.screenWidth = width;
    o.screenHeight = height;
    return std::make_unique<Engine>(o);
}

}  // namespace platform::sdl::test

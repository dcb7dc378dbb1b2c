// Shared by the SDL backend tests: the render fixtures, where pictures go, and an engine over them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/components/Installation.h"
#include "platform/core/Engine.h"
#include "support/EngineHarness.h"

namespace platform::sdl::test {

/// tests/fixtures/render: 0-golden.json (and its golden.png), 1-letterbox.json, and a PNG sprite
/// of their own under sprites/.
inline std::filesystem::path renderFixtures() { return support::fixtureDir("render"); }

/// Where tests leave pictures for a person to look at: beside the build's other output.
inline std::filesystem::path testOutputFolder() {
    const auto folder = std::filesystem::path(DT_BUILD_ASSETS).parent_path() / "test-output";
    std::filesystem::create_directories(folder);
    return folder;
}

/// An engine over the render fixtures on a screen of that size, with its preferences in `prefs`.
inline std::unique_ptr<Engine> renderEngine(const support::TempDir& prefs, int width, int height) {
    auto engine = std::make_unique<Engine>(
        support::engineOptions(renderFixtures(), prefs.path(), {renderFixtures()}, width, height));
    installComponents(*engine);
    return engine;
}

}  // namespace platform::sdl::test

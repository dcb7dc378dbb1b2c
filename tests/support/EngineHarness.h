// A real engine for a test: the game's assets (and a fixture folder's, if asked), the scenes of one
// folder, a throw-away preference folder, frames of 1/60 s, and taps on the screen.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/components/Camera.h"
#include "platform/components/Installation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "support/TempDir.h"

namespace support {

constexpr float kFrame = 1.0f / 60.0f;

/// tests/fixtures/<name>: the small scenes (and their own assets) of one group of tests.
inline std::filesystem::path fixtureDir(const std::string& name) {
    return std::filesystem::path(DT_SOURCE_ASSETS).parent_path() / "tests" / "fixtures" / name;
}

/// The game's own scenes, as the players get them.
inline std::filesystem::path gameSceneDir() { return std::filesystem::path(DT_SOURCE_ASSETS) / "scenes"; }

/// The game's assets, plus those of `extraAssetRoots`, with scenes from `sceneDir`.
inline platform::Engine::Options engineOptions(const std::filesystem::path& sceneDir,
                                               const std::filesystem::path& prefsDir,
                                               const std::vector<std::filesystem::path>& extraAssetRoots = {},
                                               int width = 720, int height = 1280) {
    platform::Engine::Options o;
    o.assetRoots = {DT_SOURCE_ASSETS, DT_BUILD_ASSETS};
    o.assetRoots.insert(o.assetRoots.end(), extraAssetRoots.begin(), extraAssetRoots.end());
    o.sceneDir = sceneDir;
    o.prefsDir = prefsDir;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

/// Every test gets its own engine, started on first use over the harness's scene folder (the
/// game's own unless a fixture says otherwise). The log is captured, not echoed.
class EngineHarness : public ::testing::Test {
protected:
    explicit EngineHarness(std::filesystem::path sceneDir = gameSceneDir(),
                           std::vector<std::filesystem::path> extraAssetRoots = {})
        : sceneDir_(std::move(sceneDir)), extraAssetRoots_(std::move(extraAssetRoots)) {}

    void SetUp() override {
        platform::Log::setEchoToStderr(false);
        platform::Log::takeCapturedLines();
    }
    void TearDown() override {
        engine_.reset();
        platform::Log::setEchoToStderr(true);
    }

    /// A new engine over the harness's scene folder, or over another one.
    platform::Engine& start() { return start(sceneDir_); }
    platform::Engine& start(const std::filesystem::path& sceneDir) {
        platform::Engine::Options o = engineOptions(sceneDir, prefs_.path(), extraAssetRoots_);
        if (maxFrameStep_) o.maxFrameStep = *maxFrameStep_;
        engine_ = std::make_unique<platform::Engine>(o);
        platform::installComponents(*engine_);
        return *engine_;
    }
    platform::Engine& load(int scene) {
        if (!engine_) start();
        engine_->loadScene(scene);
        return *engine_;
    }
    void steps(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine_->step(dt);
    }
    void runFor(float seconds) { steps(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// The node at a path; a missing one fails the test with its path.
    platform::Node* node(const std::string& path) const {
        platform::Node* n = engine_->resolvePath(path);
        if (!n) throw std::runtime_error("no node " + path);
        return n;
    }

    /// Where the main camera shows a point of the world, or a node.
    platform::Vec2 screenOf(platform::Vec3 world) const {
        return platform::mainCamera(*engine_)->worldToScreen(world);
    }
    platform::Vec2 screenOf(const platform::Node& n) const { return screenOf(n.position()); }

    /// One finger goes down at the screen point in the next frame (not stepped yet).
    void touchDown(platform::Vec2 screen) {
        engine_->setInput(
            platform::InputFrame{.touches = {platform::Touch{0, platform::TouchPhase::Began, screen}}});
    }
    /// A touch that begins and ends at the screen point, over two frames.
    void tap(platform::Vec2 screen) {
        touchDown(screen);
        steps(1);
        engine_->setInput(
            platform::InputFrame{.touches = {platform::Touch{0, platform::TouchPhase::Ended, screen}}});
        steps(1);
    }

    std::unique_ptr<platform::Engine> engine_;
    TempDir prefs_;
    std::optional<float> maxFrameStep_;  // the engine's own limit unless a test needs longer steps

private:
    std::filesystem::path sceneDir_;
    std::vector<std::filesystem::path> extraAssetRoots_;
};

}  // namespace support

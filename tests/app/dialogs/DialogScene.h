#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/TestEngine.h"

namespace game {

/// The small dialog screens of tests/fixtures/dialogs (their animations beside them) in a real
/// engine on a screen of the test's size.
class DialogScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1 / 60.f;

    void SetUp() override {
        AppController::resetToInitialValues();
        platform::Log::setEchoToStderr(false);
    }
    void TearDown() override {
        engine_.reset();
        platform::Log::setEchoToStderr(true);
    }

    void open(int scene, int screenWidth = 720, int screenHeight = 1280) {
        const auto fixtures = std::filesystem::path(DT_SOURCE_ASSETS).parent_path() / "tests/fixtures/dialogs";
        engine_ = std::make_unique<platform::Engine>(platform::Engine::Options{
            .assetRoots = {DT_SOURCE_ASSETS, DT_BUILD_ASSETS, fixtures},
            .sceneDir = fixtures,
            .prefsDir = prefs_.path(),
            .screenWidth = screenWidth,
            .screenHeight = screenHeight});
        engine_->loadScene(scene);
        step();
    }
    void step(int frames = 1) {
        for (int f = 0; f < frames; ++f) engine_->step(kFrame);
    }
    platform::Node& node(const std::string& path) {
        platform::Node* n = engine_->resolvePath(path);
        if (!n) throw std::runtime_error("fixture has no node " + path);
        return *n;
    }
    /// A single touch on a node's position: it begins in the next frame and ends in the one after.
    void tap(const std::string& path) {
        const platform::Vec2 at = engine_->mainCamera()->worldToScreen(node(path).position());
        engine_->setInput({.touches = {{0, platform::TouchPhase::Began, at}}});
        step();
        engine_->setInput({.touches = {{0, platform::TouchPhase::Ended, at}}});
        step();
    }

    std::unique_ptr<platform::Engine> engine_;
    platform::test::TempDir prefs_;
};

}  // namespace game

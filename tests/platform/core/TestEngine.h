// A real engine over the small scenes of tests/fixtures/core, with a throw-away preference folder,
// and a journal that the test behaviours write their lifecycle steps into.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace platform::test {

/// tests/fixtures/core: the scenes (N-name.json) and, under anim/, their animation data.
inline std::filesystem::path fixtureDir() {
    return std::filesystem::path(DT_SOURCE_ASSETS).parent_path() / "tests" / "fixtures" / "core";
}

/// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dt-core-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder from " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& relative, const std::string& text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

/// What the test behaviours heard, in order ("Node.start", "Node.update@3", ...).
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void note(const std::string& line) { journal().push_back(line); }
inline std::vector<std::string> takeJournal() { return std::exchange(journal(), {}); }

/// Every test gets its own engine over the fixture scenes (or scenes of its own folder).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        Log::setEchoToStderr(false);
        Log::takeCapturedLines();
    }
    void TearDown() override {
        engine_.reset();
        Log::setEchoToStderr(true);
    }

    Engine& start(const std::filesystem::path& sceneDir = fixtureDir()) {
        Engine::Options o;
        o.assetRoots = {DT_SOURCE_ASSETS, DT_BUILD_ASSETS, fixtureDir()};
        o.sceneDir = sceneDir;
        o.prefsDir = prefs_.path();
        // The clock tests jump straight to the next event, seconds at a time.
        o.maxFrameStep = std::numeric_limits<float>::infinity();
        engine_ = std::make_unique<Engine>(o);
        return *engine_;
    }
    Engine& load(int scene) {
        if (!engine_) start();
        engine_->loadScene(scene);
        return *engine_;
    }
    void steps(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine_->step(dt);
    }
    Node* node(const std::string& path) const {
        Node* n = engine_->resolvePath(path);
        EXPECT_NE(n, nullptr) << "no node " << path;
        return n;
    }

    std::unique_ptr<Engine> engine_;
    TempDir prefs_;
};

}  // namespace platform::test

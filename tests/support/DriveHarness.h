// A drive session on a real engine for a test: commands in, JSON answers out, with the answer's
// "ok" checked where a command must succeed. Screenshots fail: tests that want pictures use the
// SDL renderer themselves.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/launch/MatchCommands.h"
#include "platform/drive/DriveSession.h"
#include "support/EngineHarness.h"

namespace support {

class DriveHarness : public EngineHarness {
protected:
    explicit DriveHarness(std::filesystem::path sceneDir) : EngineHarness(std::move(sceneDir)) {}

    void TearDown() override {
        session_.reset();
        EngineHarness::TearDown();
    }

    /// A new engine over the harness's scenes (or those of `sceneDir`) and a session on it.
    platform::DriveSession& openSession() {
        start();
        return sessionOnTheEngine();
    }
    platform::DriveSession& openSession(const std::filesystem::path& sceneDir) {
        start(sceneDir);
        return sessionOnTheEngine();
    }

    nlohmann::json ask(const std::string& line) { return session_->handle(line); }
    nlohmann::json expectOk(const std::string& line) {
        nlohmann::json answer = ask(line);
        EXPECT_EQ(answer["ok"], true) << line << "\n  -> " << answer.dump();
        return answer;
    }
    nlohmann::json value(const std::string& expr) { return expectOk("get " + expr)["value"]; }

    std::unique_ptr<platform::DriveSession> session_;

private:
    platform::DriveSession& sessionOnTheEngine() {
        session_ = std::make_unique<platform::DriveSession>(*engine_, &noRenderer);
        launch::addMatchCommands(*session_);
        return *session_;
    }
    static bool noRenderer(platform::Engine&, const std::string&, std::string& error) {
        error = "no renderer in this test";
        return false;
    }
};

}  // namespace support

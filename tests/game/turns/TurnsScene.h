#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/state/MatchState.h"
#include "game/state/Seats.h"
#include "game/turns/DiceAnimController.h"
#include "game/turns/GameManager.h"
#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace game {

/// The small turns scene of tests/fixtures/turns (the four dice with the game's animations, sixteen
/// pawns on a board without tiles, the glows, a fade panel) in a real engine. The pawns have no
/// cells to hop to, so a move is read from the pawn's target cell and the dice right after the call.
class TurnsScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1 / 60.f;

    void SetUp() override {
        AppController::resetToInitialValues();
        platform::Log::setEchoToStderr(false);
        // The seat screen fixes the pawn count before the game scene opens.
        AppController::NumOfCoins = 4;
        platform::Random::seed(7);
        std::string pattern = (std::filesystem::temp_directory_path() / "dt-turns-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot create a folder from " << pattern;
        prefsDir_ = pattern;
        const std::filesystem::path fixtures = std::filesystem::path(DT_SOURCE_ASSETS).parent_path() / "tests/fixtures/turns";
        engine_ = std::make_unique<platform::Engine>(platform::Engine::Options{
            .assetRoots = {DT_SOURCE_ASSETS, DT_BUILD_ASSETS}, .sceneDir = fixtures, .prefsDir = prefsDir_});
    }

    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(prefsDir_);
        platform::Log::setEchoToStderr(true);
    }

    /// Sets the seats ("red=cpu,blue=none", the rest human), opens the scene and runs its first frame.
    void open(const std::string& seats = "") {
        ASSERT_EQ(applySeats("red=user,blue=user,yellow=user,green=user"), "");
        ASSERT_EQ(applySeats(seats), "");
        engine_->loadScene(3);
        step();
        platform::Log::takeCapturedLines();
    }

    void step(int frames = 1) {
        for (int f = 0; f < frames; ++f) engine_->step(kFrame);
    }
    void runFor(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    platform::Node& node(const std::string& path) {
        platform::Node* n = engine_->resolvePath(path);
        if (!n) throw std::runtime_error("fixture has no node " + path);
        return *n;
    }
    GameManager& manager() { return *node("GameManager").get<GameManager>(); }
    ViewController& board() { return *node("ViewController").get<ViewController>(); }
    Coin& pawn(PawnType colour, int index) {
        return *node(std::string("Board/") + colourName(colour) + "Coin" + std::to_string(index)).get<Coin>();
    }
    DiceAnimController& dice(PawnType colour) {
        return *node(std::string("Dice/Dice") + colourName(colour)).get<DiceAnimController>();
    }

    /// Puts a pawn on a cell (0 or less: in its yard); cells past the track are its home column.
    void place(PawnType colour, int index, int cell) {
        Coin& p = pawn(colour, index);
        p.CurrentTilePosition = p.TempCurrentTile = cell;
        p.isOnFinalPath = cell > p.pawnMovementShiftMovement;
    }
    /// Makes two pawns of a colour a registered blockade in a slot of the table.
    void formBlockade(PawnType colour, int first, int second, int slot) {
        Coin& a = pawn(colour, first);
        Coin& b = pawn(colour, second);
        ASSERT_EQ(a.CurrentTilePosition, b.CurrentTilePosition);
        manager().blockedIndexes.at(static_cast<std::size_t>(slot)) = a.CurrentTilePosition;
        a.isPathBlocker = b.isPathBlocker = true;
        a.blockedPathIndex = b.blockedPathIndex = slot;
        a.otherPathBlocker = b.node()->ref();
        b.otherPathBlocker = a.node()->ref();
    }
    static void roll(int dieOne, int dieTwo) {
        AppController::DiceRandomNumber = dieOne;
        AppController::DiceRandomNUmber2 = dieTwo;
    }

    /// Eligibility of a colour's pawns, one token per pawn: "12" both dice, "1-", "-2", "--".
    std::string flagsOf(PawnType colour) {
        std::string out;
        for (int i = 0; i < 4; ++i) {
            const Coin& p = pawn(colour, i);
            out += std::string(out.empty() ? "" : " ") + (p.TakeInput ? "1" : "-") + (p.TakeInput2 ? "2" : "-");
        }
        return out;
    }

    /// Sends a single touch that begins on a node's world position in the next frame.
    void tapOn(const platform::Node& target) {
        const platform::Vec2 screen = platform::mainCamera(*engine_)->worldToScreen(target.position());
        engine_->setInput(platform::InputFrame{.touches = {platform::Touch{0, platform::TouchPhase::Began, screen}}});
    }

    std::unique_ptr<platform::Engine> engine_;
    std::filesystem::path prefsDir_;
};

}  // namespace game

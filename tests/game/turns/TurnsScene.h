#pragma once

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
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "support/EngineHarness.h"

namespace game {

/// The small turns scene of tests/fixtures/turns (the four dice with the game's animations, sixteen
/// pawns on a board without tiles, the glows, a fade panel) in a real engine. The pawns have no
/// cells to hop to, so a move is read from the pawn's target cell and the dice right after the call.
class TurnsScene : public support::EngineHarness {
protected:
    static constexpr float kFrame = support::kFrame;

    TurnsScene() : EngineHarness(support::fixtureDir("turns")) {}

    void SetUp() override {
        EngineHarness::SetUp();
        AppController::resetToInitialValues();
        // The seat screen fixes the pawn count before the game scene opens.
        AppController::NumOfCoins = 4;
        platform::Random::seed(7);
        start();
    }

    /// Sets the seats ("red=cpu,blue=none", the rest human), opens the scene and runs its first frame.
    void open(const std::string& seats = "") {
        ASSERT_EQ(applySeats("red=user,blue=user,yellow=user,green=user"), "");
        ASSERT_EQ(applySeats(seats), "");
        load(3);
        steps(1);
        platform::Log::takeCapturedLines();
    }

    GameManager& manager() { return *node("GameManager")->get<GameManager>(); }
    ViewController& board() { return *node("ViewController")->get<ViewController>(); }
    Coin& pawn(PawnType colour, int index) {
        return *node(std::string("Board/") + colourName(colour) + "Coin" + std::to_string(index))
                    ->get<Coin>();
    }
    DiceAnimController& dice(PawnType colour) {
        return *node(std::string("Dice/Dice") + colourName(colour))->get<DiceAnimController>();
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
            out +=
                std::string(out.empty() ? "" : " ") + (p.TakeInput ? "1" : "-") + (p.TakeInput2 ? "2" : "-");
        }
        return out;
    }

    /// Sends a single touch that begins on a node's world position in the next frame.
    void tapOn(const platform::Node& target) { touchDown(screenOf(target)); }
};

}  // namespace game

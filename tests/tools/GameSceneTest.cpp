// The committed game scene (written by tools/scenes/game_scene.cpp): it loads, the nodes the behaviours
// find by name are there, every pawn's road runs cell to neighbouring cell, and the dice roll.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/rules/Rules.h"
#include "game/state/MatchState.h"
#include "platform/components/Camera.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "support/EngineHarness.h"

namespace {

using platform::Node;

// Runs against the real scene with real assets, so a failure can come from the scene data as well
// as from the code. Before each test the fixture resets the shared game state, loads the scene and
// steps two frames; the tests then read the live node tree. The wiring and road tests reach the
// pawns through the view controller's public arrays, while the dice test drives the engine by
// touch and reads its result from static fields.
constexpr int kGameScene = 3;

class GameSceneTest : public support::EngineHarness {
protected:
    // The reset comes before the load because AppController keeps its values in statics, which
    // outlive the engine of the previous test. The base SetUp runs first to silence the log and
    // drop lines captured earlier.
    void SetUp() override {
        EngineHarness::SetUp();
        game::AppController::resetToInitialValues();
        load(kGameScene);
        steps(2);
    }
    // Throws instead of returning null, so callers need no check. The reference belongs to the
    // current engine and dangles once another start() or TearDown replaces it.
    game::ViewController& board() const {
        Node* n = engine_->find("ViewController");
        if (!n || !n->get<game::ViewController>()) throw std::runtime_error("no ViewController");
        return *n->get<game::ViewController>();
    }
};

TEST_F(GameSceneTest, NodesFoundByNameExist) {
    for (const char* name : {"GameManager", "ViewController", "FadePanel", "DiceRed", "Main Camera"})
        EXPECT_NE(engine_->find(name), nullptr) << "no active node " << name;
    // The other seats' dice wait inactive until their turn.
    for (const char* name : {"DiceYellow", "DiceBlue", "DiceGreen"}) {
        // findAny is needed here because find is used above for active nodes only.
        const Node* n = engine_->findAny(name);
        ASSERT_NE(n, nullptr) << "no node " << name;
        EXPECT_FALSE(n->activeSelf()) << name;
    }
}

TEST_F(GameSceneTest, EveryPawnIsWiredToItsBoard) {
    const game::ViewController& vc = board();
    const std::vector<platform::NodeRef>* seats[] = {&vc.RedCoins, &vc.YellowCoins, &vc.BlueCoins,
                                                     &vc.GreenCoins};
    for (const auto* pawns : seats) {
        ASSERT_EQ(pawns->size(), 4u);
        for (const platform::NodeRef& ref : *pawns) {
            ASSERT_TRUE(ref) << "an empty entry in a pawn array";
            const game::Coin* coin = ref->get<game::Coin>();
            ASSERT_NE(coin, nullptr) << ref->path();
            // The references are joined into one check per group, so a failure names the pawn but
            // not which reference is empty.
            EXPECT_TRUE(coin->TileParent && coin->FireWorks && coin->GameOverDialogue && coin->coinMoveSound)
                << ref->path();
            EXPECT_TRUE(coin->RedWins && coin->BlueWins && coin->YellowWins && coin->GreenWins)
                << ref->path();
            EXPECT_TRUE(coin->indexPlan() == game::rules::indexPlanOf(coin->PawnColor))
                << ref->path() << " has cells other than the rules' plan of its colour";
            // The popup is taken by position, so it must stay the pawn's first child.
            const Node* popup = ref->child(0);
            ASSERT_NE(popup, nullptr) << ref->path();
            EXPECT_EQ(popup->name(), "Popup");
            EXPECT_FALSE(popup->activeSelf());
            EXPECT_EQ(popup->childCount(), 2u);
        }
    }
    for (const auto* stack : {&vc.verticalCoinsPosArr_Red, &vc.verticalCoinsPosArr_Yellow,
                              &vc.HorizentalCoinsPosArr_Blue, &vc.HorizentalCoinsPosArr_Green})
        EXPECT_EQ(stack->size(), 4u);
}

// Each colour's road: its start cell to the end of the track, round to its last track cell, then up its
// home column. Cells in a row are half a unit apart, around a corner of the cross a diagonal step.
TEST_F(GameSceneTest, EveryPawnRoadStepsFromCellToNeighbouringCell) {
    const game::ViewController& vc = board();
    for (const auto* pawns : {&vc.RedCoins, &vc.YellowCoins, &vc.BlueCoins, &vc.GreenCoins}) {
        const game::Coin& c = *pawns->front()->get<game::Coin>();
        std::vector<int> road;
        const int w = c.pawnMovementShiftMovement;
        // Track cells count from 1 to w, and i % w + 1 wraps the last to the first: with w = 52,
        // 51 gives 52 and 52 gives 1. The loop stops before adding the last track cell, which the
        // next line adds once. That cell must lie in 1..w, or the walk never meets it.
        for (int i = c.StartPosition; i != c.LastIndexBeforeFinalPath; i = i % w + 1) road.push_back(i);
        road.push_back(c.LastIndexBeforeFinalPath);
        for (int i = c.HomeStartIndex; i <= c.FinalPosition; ++i) road.push_back(i);
        SCOPED_TRACE(pawns->front()->name());
        EXPECT_EQ(road.size(), 57u)
            << "every colour walks 51 track cells (its start included) and 6 home cells";

        const Node* tiles = c.TileParent.get();
        ASSERT_NE(tiles, nullptr);
        for (std::size_t k = 1; k < road.size(); ++k) {
            const Node* from = tiles->findChild(std::to_string(road[k - 1]));
            const Node* to = tiles->findChild(std::to_string(road[k]));
            ASSERT_TRUE(from && to) << "no tile " << road[k - 1] << " or " << road[k];
            const platform::Vec3 a = from->localPosition(), b = to->localPosition();
            // A straight step measures 0.5 and a diagonal one about 0.707, both inside the limits
            // of 0.4 and 0.72. A repeated position gives 0 and a skipped cell in a row gives 1.0,
            // so both fail.
            const float step = std::hypot(b.x - a.x, b.y - a.y);
            EXPECT_GT(step, 0.4f) << road[k - 1] << " -> " << road[k];
            EXPECT_LT(step, 0.72f) << road[k - 1] << " -> " << road[k];
        }
    }
}

TEST_F(GameSceneTest, TapOnRedDicePlaysTheRollAndShowsTwoFaces) {
    Node* dice = engine_->find("DiceRed");
    ASSERT_NE(dice, nullptr);
    tap(screenOf(*dice));
    // Sixty frames of 1/60 s make one second, which leaves 0.4 s to spare after the roll.
    steps(60);  // the roll lasts 0.6 s
    for (int face = 0; face < 2; ++face) {
        const auto* picture = dice->child(face)->get<platform::SpriteRenderer>();
        EXPECT_TRUE(picture->enabled()) << "face " << face + 1 << " is not shown";
        // Children 0 and 1 must be visible while 2 and 3 stay hidden: face 0 is paired with child
        // 2, face 1 with child 3.
        EXPECT_FALSE(dice->child(face + 2)->get<platform::SpriteRenderer>()->enabled());
    }
    // No seed is set here, so the test checks the inclusive range and not an exact throw.
    EXPECT_GE(game::AppController::DiceRandomNumber, 1);
    EXPECT_LE(game::AppController::DiceRandomNumber, 6);
    EXPECT_GE(game::AppController::DiceRandomNUmber2, 1);
    EXPECT_LE(game::AppController::DiceRandomNUmber2, 6);
}

}  // namespace

/*
 * Checks the faded scene change that the turn manager starts from the match screen, scene 3. A
 * request starts the cover's animation and announces the coming scene at once, while the switch
 * itself follows about a second later. The tests step the engine to either side of that second,
 * with the match running, paused, asked twice or asked for a scene that cannot load.
 */
#include "app/flow/FadePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/turns/TurnsScene.h"
#include "platform/components/Animator.h"
#include "platform/core/Log.h"

namespace game {
namespace {

class FadePanelTest : public TurnsScene {};

TEST_F(FadePanelTest, TheTurnManagerFadesOutAndTheNextSceneFollowsASecondLater) {
    open();
    manager().LoadScene(1);
    EXPECT_EQ(node("FadePanel/Cover")->get<platform::Animator>()->stateName(), "fadeIn");
    EXPECT_EQ(engine_->expectedScene(), 1) << "the renderer may draw the next screen's pictures ahead";
    runFor(0.95f);
    // Checked at 0.95 s and again at 1.05 s, which pins the switch to the one-second mark.
    EXPECT_EQ(engine_->currentSceneIndex(), 3);
    runFor(0.1f);
    EXPECT_EQ(engine_->currentSceneIndex(), 1);
    EXPECT_EQ(engine_->expectedScene(), -1);
    EXPECT_NE(engine_->find("NextScreen"), nullptr);
}

// The pause dialog's way out: the match is held at time scale 0, and the fade still runs its course.
TEST_F(FadePanelTest, AFadedLoadFromAPausedMatchStillArrives) {
    open();
    engine_->setTimeScale(0);
    manager().LoadScene(1);
    runFor(0.5f);
    EXPECT_GT(node("FadePanel/Cover")->get<platform::Animator>()->stateTime(), 0) << "the cover fades in";
    runFor(0.55f);
    EXPECT_EQ(engine_->currentSceneIndex(), 1);
}

TEST_F(FadePanelTest, ASecondChangeDuringTheWaitRetargetsTheOneOnItsWay) {
    open();
    // Counted first because the open match may have calls of its own waiting.
    const std::size_t before = engine_->scheduler().pendingCalls();
    manager().LoadScene(3);
    runFor(0.5f);
    manager().LoadScene(1);
    EXPECT_EQ(engine_->scheduler().pendingCalls(), before + 1);
    EXPECT_EQ(engine_->expectedScene(), 1);
    // This makes 1.05 s since the first request but only 0.55 s since the second, so the wait must
    // not start over.
    runFor(0.55f);
    EXPECT_EQ(engine_->currentSceneIndex(), 1);
}

TEST_F(FadePanelTest, AScreenThatFailsToLoadLeavesTheFadeFreeForTheNextChange) {
    open();
    manager().LoadScene(9);
    runFor(1.1f);
    EXPECT_EQ(engine_->currentSceneIndex(), 3);
    const std::vector<std::string> lines = platform::Log::takeCapturedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Scene load failed", 0) == 0; }));
    manager().LoadScene(1);
    runFor(1.1f);
    EXPECT_EQ(engine_->currentSceneIndex(), 1);
}

}  // namespace
}  // namespace game

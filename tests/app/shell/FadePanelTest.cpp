#include "app/shell/FadePanel.h"

#include <gtest/gtest.h>

#include "game/turns/TurnsScene.h"
#include "platform/components/Animator.h"

namespace game {
namespace {

class FadePanelTest : public TurnsScene {};

TEST_F(FadePanelTest, TheTurnManagerFadesOutAndTheNextSceneFollowsASecondLater) {
    open();
    manager().LoadScene(1);
    EXPECT_EQ(node("FadePanel/Cover")->get<platform::Animator>()->stateName(), "fadeIn");
    runFor(0.95f);
    EXPECT_EQ(engine_->currentSceneIndex(), 3);
    runFor(0.1f);
    EXPECT_EQ(engine_->currentSceneIndex(), 1);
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

}  // namespace
}  // namespace game

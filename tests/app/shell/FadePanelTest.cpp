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

}  // namespace
}  // namespace game

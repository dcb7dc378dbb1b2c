#include "app/flow/TerminateScene.h"

#include <gtest/gtest.h>

#include "platform/components/Camera.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

/// The small screens of tests/fixtures/flow: 1 a main menu, 2 a screen that pops up a dialog.
class TerminateSceneTest : public support::EngineHarness {
protected:
    TerminateSceneTest() : EngineHarness(support::fixtureDir("flow")) {}
    void SetUp() override {
        EngineHarness::SetUp();
        TerminateScene::isRatus = false;
    }
};

TEST_F(TerminateSceneTest, TheScreenTypeSetsTheCameraAspectWhenCreated) {
    struct Case {
        int scene;
        float aspect;
    };
    // The menu fixture is vertical; the pop-up screen keeps the default, horizontal.
    for (const Case c : {Case{1, 9.0f / 16.0f}, Case{2, 16.0f / 9.0f}}) {
        SCOPED_TRACE(c.scene);
        load(c.scene);
        EXPECT_FLOAT_EQ(platform::mainCamera(*engine_)->aspect, c.aspect);
    }
}

TEST_F(TerminateSceneTest, TheStaticEntryReachesTheLatestScreenAndNothingOnceItIsGone) {
    load(2);
    steps(1);
    TerminateScene::TerminateStatic();
    runFor(1.55f);
    EXPECT_TRUE(node("PopUp")->activeSelf());

    load(4);  // a screen without one: the remembered instance went with its scene
    steps(1);
    EXPECT_FALSE(TerminateScene::terminate);
    TerminateScene::TerminateStatic();
    runFor(2.0f);
    EXPECT_EQ(engine_->currentSceneIndex(), 4);
}

}  // namespace
}  // namespace game

// Scene switches: what survives, what is destroyed, and when the switch happens.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/CoreProbe.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

using SceneLoadTest = EngineTest;

// Scene 2: Music is kept by its data, Manager keeps itself in awake, After and Last are plain, and
// Switch asks for scene 1 in its first update.
TEST_F(SceneLoadTest, KeptNodesSurviveAndEverythingElseIsDestroyed) {
    load(2);
    EXPECT_THAT(takeJournal(), IsSupersetOf({"Music.awake", "Manager.awake", "After.awake", "Last.awake"}));
    const NodeRef music = node("Music")->ref(), manager = node("Manager")->ref();
    const NodeRef after = node("After")->ref();

    engine_->loadScene(1);
    const std::vector<std::string> lines = takeJournal();
    EXPECT_THAT(lines, IsSupersetOf({"After.disable", "After.destroy", "Switch.destroy", "Last.destroy",
                                     "Plain.awake", "Plain.enable"}));
    for (const char* kept : {"Music", "Manager"}) {
        EXPECT_THAT(lines, Not(Contains(std::string(kept) + ".disable")));
        EXPECT_THAT(lines, Not(Contains(std::string(kept) + ".destroy")));
    }
    EXPECT_TRUE(music && manager);
    EXPECT_FALSE(after);
    EXPECT_EQ(engine_->currentSceneIndex(), 1);
    EXPECT_EQ(engine_->find("Music"), music.get());
    std::vector<std::string> roots;
    for (Node* r : engine_->roots()) roots.push_back(r->name());
    EXPECT_THAT(roots, ElementsAre("Plain", "Music", "Manager"));  // the scene first, then kept nodes

    steps(1);
    // first frames in the order the behaviours were switched on, every-frame steps in scene order
    EXPECT_THAT(takeJournal(), ElementsAre("Music.start", "Manager.start", "Plain.start", "Plain.update@1",
                                           "Music.update@1", "Manager.update@1"));
}

// The frame that asks for the switch finishes in the old scene, which is drawn once more; the
// switch opens the next frame, so the new scene has had its first frame before it is drawn.
TEST_F(SceneLoadTest, RequestedSwitchHappensBetweenFrames) {
    load(2);
    steps(1);
    EXPECT_THAT(takeJournal(), Contains("Last.update@1")) << "the frame went on in the old scene";
    EXPECT_EQ(engine_->currentSceneIndex(), 2);
    steps(1);
    EXPECT_EQ(engine_->currentSceneIndex(), 1);
    EXPECT_THAT(takeJournal(),
                IsSupersetOf({"Switch.destroy", "Plain.awake", "Plain.start", "Plain.update@2"}));
}

TEST_F(SceneLoadTest, AsyncLoadIsDoneOnceTheSceneIsInPlace) {
    load(1);
    const auto loading = engine_->loadSceneAsync(2);
    EXPECT_FALSE(loading->isDone);
    EXPECT_EQ(engine_->currentSceneIndex(), 1);
    steps(1);
    EXPECT_TRUE(loading->isDone);
    EXPECT_EQ(engine_->currentSceneIndex(), 2);
    EXPECT_NE(engine_->find("Switch"), nullptr);
}

// A screen left while its clock stood still (a paused match) must not hand the stop to the next
// one, whichever way the next one is reached.
TEST_F(SceneLoadTest, EveryLoadedSceneStartsWithTheClockRunning) {
    struct Way {
        const char* name;
        void (*reach)(Engine&);
    };
    const Way ways[] = {
        {"at once", [](Engine& e) { e.loadScene(1); }},
        {"between frames", [](Engine& e) { e.requestSceneLoad(1); }},
        {"in the background", [](Engine& e) { e.loadSceneAsync(1); }},
    };
    for (const Way& way : ways) {
        load(2);
        engine_->setTimeScale(0);
        way.reach(*engine_);
        steps(1);
        EXPECT_EQ(engine_->currentSceneIndex(), 1) << way.name;
        EXPECT_EQ(engine_->timeScale(), 1) << way.name;
        EXPECT_GT(engine_->deltaTime(), 0) << way.name << ": the first frame of the new scene moves";
    }
}

// A behaviour that loads a scene at once in the middle of the every-frame step must not pull the
// nodes out from under the frame.
TEST_F(SceneLoadTest, LoadAtOnceDuringAFrameWaitsForTheFrameToEnd) {
    load(3);
    steps(2);
    EXPECT_EQ(engine_->currentSceneIndex(), 1);
    const std::vector<std::string> lines = takeJournal();
    EXPECT_THAT(lines, Contains("Next.update@1"));
    EXPECT_THAT(lines, Not(Contains("Next.update@2")));
    EXPECT_THROW(engine_->loadScene(99), DataError);
}

}  // namespace
}  // namespace platform::test

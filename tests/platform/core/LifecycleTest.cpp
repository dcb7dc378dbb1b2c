// The first frame of a behaviour, the frame order the game relies on, and changing the tree while
// the engine walks it.

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/CoreProbe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/TestEngine.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// A named message must reach each behaviour that has the method, and only those.
class CoreEcho : public Behaviour {
public:
    static void describe(Describer<CoreEcho>& d) { d.method("Ping", &CoreEcho::Ping); }
    void Ping() { note("CoreEcho.Ping"); }
};
DT_REGISTER_CLASS(CoreEcho);

class CoreEchoInt : public Behaviour {
public:
    static void describe(Describer<CoreEchoInt>& d) { d.method("Ping", &CoreEchoInt::Ping); }
    void Ping(int value) { note("CoreEchoInt.Ping(" + std::to_string(value) + ")"); }
};
DT_REGISTER_CLASS(CoreEchoInt);

using LifecycleTest = EngineTest;

// Scene 0: A activates the inactive Late, B switches off C (after it in scene order), D destroys
// Doomed (and so its child), Spawner copies the inactive Spawned under Holder (before it in scene
// order) and then runs the collider query, as a tap test does in the middle of the every-frame step.
TEST_F(LifecycleTest, FirstFrameOrderAndChangesDuringTheEveryFrameStep) {
    load(0);
    EXPECT_THAT(takeJournal(),
                ElementsAre("A.awake", "A.enable", "B.awake", "B.enable", "C.awake", "C.enable", "D.awake",
                            "D.enable", "Doomed.awake", "Doomed.enable", "DoomedChild.awake",
                            "DoomedChild.enable", "Spawner.awake", "Spawner.enable"));
    const NodeRef doomed = node("Doomed")->ref();
    const NodeRef doomedChild = node("Doomed/DoomedChild")->ref();

    steps(1);
    EXPECT_THAT(
        takeJournal(),
        ElementsAre("A.start", "B.start", "C.start", "D.start", "Doomed.start", "DoomedChild.start",
                    "Spawner.start",  // every first-frame step before any every-frame step
                    "A.update@1", "Late.awake", "Late.enable",  // Late starts next frame
                    "B.update@1", "C.disable",                  // C skipped from now on
                    "D.update@1",                               // Doomed: no more updates
                    "Spawner.update@1", "Spawned.awake", "Spawned.enable",
                    // deferred destruction at the end of the frame
                    "Doomed.disable", "DoomedChild.disable", "Doomed.destroy", "DoomedChild.destroy"));
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(doomedChild);

    steps(1);
    EXPECT_THAT(takeJournal(), ElementsAre("Late.start", "Spawned.start", "Spawned.update@2", "A.update@2",
                                           "B.update@2", "D.update@2", "Late.update@2", "Spawner.update@2"));
    EXPECT_EQ(node("Holder/Spawned")->parent(), node("Holder"));
}

TEST_F(LifecycleTest, EnableAndDisableStayPairedThroughSwitchesAndTheSceneEnd) {
    load(0);
    steps(3);
    node("A")->setActive(false);
    node("A")->setActive(false);
    node("C")->setActive(true);
    node("B")->get<CoreProbe>()->setEnabled(false);
    node("B")->setActive(false);
    node("B")->setActive(true);  // B's probe stays disabled: no enable
    steps(1);
    engine_->loadScene(1);

    std::map<std::string, int> open;  // enables minus disables, by node
    for (const std::string& line : takeJournal()) {
        const std::string nodeName = line.substr(0, line.find('.'));
        if (line.ends_with(".enable")) {
            EXPECT_EQ(++open[nodeName], 1) << "second enable of " << nodeName;
        }
        if (line.ends_with(".disable")) {
            EXPECT_EQ(--open[nodeName], 0) << "disable without enable: " << nodeName;
        }
    }
    for (const auto& [name, count] : open)
        EXPECT_EQ(count, name == "Plain" ? 1 : 0) << name << " left enabled after its scene ended";
}

TEST_F(LifecycleTest, NamedMessageReachesEveryBehaviourWithTheMethod) {
    load(4);
    Node* echo = node("Echo");
    takeJournal();

    echo->sendMessage("Ping", 7);  // the int is dropped for the method without argument
    EXPECT_THAT(takeJournal(), ElementsAre("CoreEcho.Ping", "Echo.Ping", "CoreEchoInt.Ping(7)"));

    echo->sendMessage("Ping");  // the int method cannot take it: a log line, the others still hear it
    EXPECT_THAT(takeJournal(), ElementsAre("CoreEcho.Ping", "Echo.Ping"));
    EXPECT_THAT(Log::takeCapturedLines(), ElementsAre(HasSubstr("takes an int")));

    echo->sendMessage("NobodyHasThis", 1);
    EXPECT_THAT(takeJournal(), IsEmpty());
}

}  // namespace
}  // namespace platform::test

// The animator: triggers, properties, events, next states, loops, freezing, and its clock.

#include "platform/components/Animator.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/components/SpriteRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/TestEngine.h"
#include "platform/core/Time.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

/// Receives the clips' events; can fire a trigger from inside one.
class CoreMarker : public Behaviour {
public:
    int retriggerOn = -1;
    std::string retrigger;
    static void describe(Describer<CoreMarker>& d) {
        d.field("retriggerOn", &CoreMarker::retriggerOn);
        d.field("retrigger", &CoreMarker::retrigger);
        d.method("Mark", &CoreMarker::Mark);
    }
    void Mark(int value) {
        note("Mark(" + std::to_string(value) + ")@" + std::to_string(Time::frameCount()));
        if (value == retriggerOn) node()->get<Animator>()->setTrigger(retrigger);
    }
};
DT_REGISTER_CLASS(CoreMarker);

// Scene 7: Dice has an Animator with controller core-dice (idle; roll: 0.5 s, scale 0.5 -> 1,
// Face sprite white-2 then white-3 from 0.25, Face alpha 0 -> 1, Mark(1) at 0.25 and Mark(2) at the
// end, then idle; spin: 1 s loop, rotation 0 -> 360, Mark(10) at 0.5) and a CoreMarker.
class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        load(7);
        steps(1, kFrame);
        takeJournal();
    }
    Animator& animator() { return *node("Dice")->get<Animator>(); }
    SpriteRenderer& face() { return *node("Dice/Face")->get<SpriteRenderer>(); }
    static constexpr float kFrame = 0.125f;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipFiresEachEventOnceAndMovesToTheNextState) {
    const struct {
        float scale;
        const char* sprite;
        float alpha;
        std::vector<std::string> events;
        const char* state;
    } frames[] = {
        {0.625f, "dice/white-2", 0.25f, {}, "roll"},
        {0.75f, "dice/white-3", 0.5f, {"Mark(1)@3"}, "roll"},
        {0.875f, "dice/white-3", 0.75f, {}, "roll"},
        {1, "dice/white-3", 1, {"Mark(2)@5"}, "idle"},  // the end's event fires before the next state
        {1, "dice/white-3", 1, {}, "idle"},
    };
    EXPECT_EQ(animator().stateName(), "idle");
    animator().setTrigger("roll");
    for (const auto& f : frames) {
        steps(1, kFrame);
        SCOPED_TRACE("frame " + std::to_string(Time::frameCount()));
        EXPECT_FLOAT_EQ(node("Dice")->localScale().x, f.scale);
        EXPECT_EQ(face().sprite->name, f.sprite);
        EXPECT_FLOAT_EQ(face().color.a, f.alpha);
        EXPECT_THAT(takeJournal(), ElementsAreArray(f.events));
        EXPECT_EQ(animator().stateName(), f.state);
    }
}

TEST_F(AnimatorTest, LoopRepeatsItsClipAndItsEvents) {
    animator().setTrigger("spin");
    steps(18, kFrame);  // 2.25 s
    EXPECT_THAT(takeJournal(), ElementsAre("Mark(10)@5", "Mark(10)@13"));
    EXPECT_FLOAT_EQ(node("Dice")->localRotation(), 90);
    steps(2, kFrame);
    EXPECT_THAT(takeJournal(), ElementsAre("Mark(10)@21"));
}

TEST_F(AnimatorTest, StepOfManyCyclesWrapsTheLoopAtOnce) {
    animator().setTrigger("spin");
    animator().speed = 100;  // 12.5 cycles in one frame: the cycle left, then the half cycle reached
    steps(1, kFrame);
    EXPECT_THAT(takeJournal(), ElementsAre("Mark(10)@2", "Mark(10)@2"));
    EXPECT_FLOAT_EQ(animator().stateTime(), 0.5f);
    EXPECT_FLOAT_EQ(node("Dice")->localRotation(), 180);

    animator().speed = 3e38f;  // beyond any float once multiplied: the step ends, the cycle starts over
    steps(1, kFrame);
    EXPECT_FLOAT_EQ(animator().stateTime(), 0);
}

TEST_F(AnimatorTest, DisabledAnimatorAndTimeScaleZeroFreezeTheClip) {
    animator().setTrigger("roll");
    steps(1, kFrame);
    for (const char* hold : {"animator disabled", "time scale 0"}) {
        SCOPED_TRACE(hold);
        const bool disable = std::string(hold) == "animator disabled";
        if (disable)
            animator().setEnabled(false);
        else
            engine_->setTimeScale(0);
        steps(10, kFrame);
        EXPECT_FLOAT_EQ(animator().stateTime(), kFrame);
        EXPECT_FLOAT_EQ(face().color.a, 0.25f);
        EXPECT_THAT(takeJournal(), IsEmpty());
        if (disable)
            animator().setEnabled(true);
        else
            engine_->setTimeScale(1);
    }
    steps(1, kFrame);
    EXPECT_THAT(takeJournal(), ElementsAre("Mark(1)@23"));
}

// Switched off and on again mid-clip, an animator goes on where it stopped, unless it rewinds:
// then it is back in its entry state, as a dialog that pops in each time it opens wants.
TEST_F(AnimatorTest, SwitchedOnAgainItGoesOnOrRewindsToItsEntryState) {
    for (const bool rewind : {false, true}) {
        SCOPED_TRACE(rewind ? "rewinds" : "goes on");
        animator().rewindOnEnable = rewind;
        animator().setTrigger("roll");
        steps(1, kFrame);
        node("Dice")->setActive(false);
        node("Dice")->setActive(true);
        EXPECT_EQ(animator().stateName(), rewind ? "idle" : "roll");
        EXPECT_FLOAT_EQ(animator().stateTime(), rewind ? 0 : kFrame);
        steps(8, kFrame);
        takeJournal();
    }
}

TEST_F(AnimatorTest, EventThatFiresATriggerEndsTheOldClip) {
    node("Dice")->get<CoreMarker>()->retriggerOn = 1;
    for (const char* next : {"spin", "roll"}) {
        SCOPED_TRACE(next);
        node("Dice")->get<CoreMarker>()->retrigger = next;
        animator().setTrigger("roll");
        const std::int64_t frame = Time::frameCount() + 1;
        steps(1, 0.6f);  // passes both events; Mark(2) belongs to the roll that Mark(1) ended
        EXPECT_THAT(takeJournal(), ElementsAre("Mark(1)@" + std::to_string(frame)));
        EXPECT_EQ(animator().stateName(), next);
        EXPECT_FLOAT_EQ(animator().stateTime(), 0);
    }
}

TEST_F(AnimatorTest, TimeToNextEventCountsToTheNextEventOrStateChange) {
    EXPECT_GT(engine_->timeToNextEvent(), 1e6) << "an idle animator waits for nothing";
    animator().setTrigger("roll");
    EXPECT_DOUBLE_EQ(animator().timeToNextEvent(), 0.25);
    steps(1, kFrame);
    EXPECT_DOUBLE_EQ(animator().timeToNextEvent(), 0.125);
    steps(1, kFrame);
    EXPECT_DOUBLE_EQ(animator().timeToNextEvent(), 0.25);  // Mark(2) and the switch to idle

    animator().setTrigger("spin");
    steps(4, kFrame);  // Mark(10) at 0.5 has fired: the next one is a cycle on
    EXPECT_DOUBLE_EQ(animator().timeToNextEvent(), 1);
    animator().speed = 2;
    engine_->setTimeScale(0.25f);
    EXPECT_DOUBLE_EQ(animator().timeToNextEvent(), 0.5);  // scaled seconds
    EXPECT_DOUBLE_EQ(engine_->timeToNextEvent(), 2);      // frame seconds
}

// A headless run jumps the clock to the next event; each jump must land on it, whatever the
// animator's speed and the time scale (the jump is a float frame time).
TEST_F(AnimatorTest, SteppingByTimeToNextEventLandsOnEachEvent) {
    int frames = 0;
    for (float speed : {0.47f, 0.72f, 1.29f, 1.61f, 2.07f, 2.3f}) {
        animator().speed = speed;
        for (float scale : {0.48f, 0.92f, 1.03f, 1.46f, 2.68f}) {
            SCOPED_TRACE("speed " + std::to_string(speed) + ", time scale " + std::to_string(scale));
            engine_->setTimeScale(scale);
            animator().setTrigger("spin");
            steps(++frames % 3, 1.0f / 60.0f);  // somewhere into the clip
            engine_->step(static_cast<float>(engine_->timeToNextEvent()));
            EXPECT_THAT(takeJournal(), ElementsAre("Mark(10)@" + std::to_string(Time::frameCount())));
        }
    }
}

// Scene 9: "Dice" plays on the scaled clock, "MenuDice" (the same animator) on the unscaled one.
TEST_F(AnimatorTest, AtTimeScaleZeroOnlyAnUnscaledAnimatorPlaysOn) {
    load(9);
    steps(1, kFrame);
    takeJournal();
    Animator& scaled = *node("Dice")->get<Animator>();
    Animator& unscaled = *node("MenuDice")->get<Animator>();
    engine_->setTimeScale(0);
    scaled.setTrigger("roll");
    unscaled.setTrigger("roll");
    EXPECT_EQ(engine_->timeToNextEvent(), 0.25) << "the fast clock sees the unscaled animator's event";
    steps(2, kFrame);
    EXPECT_FLOAT_EQ(scaled.stateTime(), 0);
    EXPECT_FLOAT_EQ(node("Dice/Face")->get<SpriteRenderer>()->color.a, 0) << "the scaled clip stays at its start";
    EXPECT_FLOAT_EQ(unscaled.stateTime(), 2 * kFrame);
    EXPECT_FLOAT_EQ(node("MenuDice/Face")->get<SpriteRenderer>()->color.a, 0.5f);
    EXPECT_THAT(takeJournal(), ElementsAre("Mark(1)@4")) << "only the unscaled clip's event fires";
}

// A copy carries the animator's fields, not its place in a clip, and animates its own nodes.
TEST_F(AnimatorTest, CopyOfAnAnimatedNodeAnimatesTheCopy) {
    animator().setTrigger("roll");
    steps(1, kFrame);
    Node* copy = engine_->instantiate(*node("Dice"));
    Animator& copied = *copy->get<Animator>();
    copied.speed = 2;
    EXPECT_EQ(copied.clock(), Clock::Scaled);
    steps(1, kFrame);
    EXPECT_EQ(copied.stateName(), "idle");
    EXPECT_FLOAT_EQ(face().color.a, 0.5f) << "the original is driven by its own animator alone";
    EXPECT_FLOAT_EQ(copy->child(0)->get<SpriteRenderer>()->color.a, 0.25f);

    copied.setTrigger("roll");
    steps(1, kFrame);
    EXPECT_FLOAT_EQ(copy->child(0)->get<SpriteRenderer>()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(face().color.a, 0.75f);
}

}  // namespace
}  // namespace platform::test

// Delayed calls and stepped routines in scaled time: when they fire, what holds them, what ends them.

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"
#include "platform/core/TestEngine.h"
#include "platform/core/Time.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string frameTag() { return "@" + std::to_string(Time::frameCount()); }

/// Notes when its coroutine frame is destroyed, so a test sees a routine die with its behaviour.
struct RoutineWitness {
    ~RoutineWitness() { note("routine gone"); }
};

/// Starts in its first-frame step what its fields ask for: a delayed call to Tick, a routine that
/// waits seconds and then a frame; in its first every-frame step, optionally a routine that waits
/// one frame.
class CoreTimer : public Behaviour {
public:
    float delay = -1;   // < 0: no call
    float repeat = -1;  // > 0: repeating
    float wait = -1;    // < 0: no routine
    bool frameRoutineInUpdate = false;
    bool realtime = false;  // the call and the routine's wait on unscaled time

    static void describe(Describer<CoreTimer>& d) {
        d.field("delay", &CoreTimer::delay);
        d.field("repeat", &CoreTimer::repeat);
        d.field("wait", &CoreTimer::wait);
        d.method("Tick", &CoreTimer::Tick);
    }
    void start() override {
        if (delay >= 0 && repeat > 0) invokeRepeating("Tick", delay, repeat);
        if (delay >= 0 && repeat <= 0 && !realtime) invoke("Tick", delay);
        if (delay >= 0 && repeat <= 0 && realtime) invokeRealtime("Tick", delay);
        if (wait >= 0) startRoutine(waitThenStep(wait, realtime));
    }
    void update() override {
        if (std::exchange(frameRoutineInUpdate, false)) startRoutine(oneFrame());
    }
    void Tick() { note("Tick" + frameTag()); }

private:
    Routine waitThenStep(float seconds, bool onUnscaledTime) {
        RoutineWitness witness;
        if (onUnscaledTime)
            co_await WaitSecondsRealtime{seconds};
        else
            co_await WaitSeconds{seconds};
        note("waited" + frameTag());
        co_await NextFrame{};
        note("stepped" + frameTag());
    }
    Routine oneFrame() {
        co_await NextFrame{};
        note("next frame" + frameTag());
    }
};
DT_REGISTER_CLASS(CoreTimer);

class SchedulerTest : public EngineTest {
protected:
    CoreTimer& timer() { return *node("Timer")->get<CoreTimer>(); }
    /// Loads the timer scene; the timer starts its call and routine in frame 1.
    void loadTimer(float delay, float repeat = -1, float wait = -1, bool realtime = false) {
        load(4);
        timer().delay = delay;
        timer().repeat = repeat;
        timer().wait = wait;
        timer().realtime = realtime;
        takeJournal();
    }
    /// The timer's lines, without the lifecycle lines of probes ("Node.step").
    std::vector<std::string> timerLines() {
        std::vector<std::string> out;
        for (auto& line : takeJournal())
            if (line.find('.') == std::string::npos) out.push_back(line);
        return out;
    }
};

// A call made in frame 1 fires in the first frame whose clock is `delay` on from frame 1's.
TEST_F(SchedulerTest, DelayedCallFiresInTheFrameItIsDue) {
    struct Case {
        float dt;
        int frame;
    };
    for (const Case c :
         {Case{0.125f, 5}, Case{1.0f / 60.0f, 31}, Case{0.1f, 6}, Case{0.5f, 2}, Case{2.0f, 2}}) {
        SCOPED_TRACE("frame time " + std::to_string(c.dt));
        start();  // frame numbers from 1 again
        loadTimer(0.5f);
        for (int frame = 1; frame <= c.frame; ++frame) {
            engine_->step(c.dt);
            const std::vector<std::string> due = {"Tick@" + std::to_string(frame)};
            EXPECT_EQ(timerLines(), frame == c.frame ? due : std::vector<std::string>()) << "frame " << frame;
        }
        steps(20, c.dt);
        EXPECT_THAT(timerLines(), IsEmpty()) << "a one-shot call fired again";
    }
}

TEST_F(SchedulerTest, RepeatingCallRepeatsAtItsInterval) {
    loadTimer(0.25f, 0.5f);
    steps(12, 0.125f);
    EXPECT_THAT(timerLines(), ElementsAre("Tick@3", "Tick@7", "Tick@11"));
}

TEST_F(SchedulerTest, RoutineWaitsScaledSecondsThenOneFrame) {
    loadTimer(-1, -1, 0.5f);
    steps(8, 0.125f);
    EXPECT_THAT(timerLines(), ElementsAre("waited@5", "stepped@6", "routine gone"));
}

TEST_F(SchedulerTest, RoutineStartedInAnUpdateWaitsForTheNextFrame) {
    loadTimer(-1);
    timer().frameRoutineInUpdate = true;
    steps(3);
    EXPECT_THAT(timerLines(), ElementsAre("next frame@2"));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsCallsAndRoutines) {
    loadTimer(0.5f, -1, 0.5f);
    engine_->setTimeScale(0);
    steps(100, 0.125f);
    EXPECT_THAT(timerLines(), IsEmpty());
    EXPECT_EQ(Time::time(), 0.0);
    engine_->setTimeScale(1);
    steps(4, 0.125f);
    EXPECT_THAT(timerLines(), ElementsAre("Tick@104", "waited@104"));
}

// A paused match (time scale 0) holds what runs on scaled time; a dialog's delayed call and wait
// run on unscaled time and go on.
TEST_F(SchedulerTest, AtTimeScaleZeroOnlyUnscaledCallsAndWaitsGoOn) {
    const struct {
        bool realtime;
        std::vector<std::string> lines;
    } cases[] = {
        {false, {}},
        {true, {"Tick@5", "waited@5", "stepped@6", "routine gone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.realtime ? "unscaled" : "scaled");
        start();
        loadTimer(0.5f, -1, 0.5f, c.realtime);
        engine_->setTimeScale(0);
        steps(8, 0.125f);
        EXPECT_EQ(timerLines(), c.lines);
        EXPECT_EQ(Time::time(), 0.0);
        EXPECT_EQ(Time::unscaledTime(), 1.0);
    }
}

// The fast clock counts a scaled wait in unscaled seconds (it lasts 1 / timeScale as long) and an
// unscaled one as it stands, and lands on whichever comes first.
TEST_F(SchedulerTest, TimeToNextEventKnowsBothClocks) {
    const struct {
        float scale;
        float scaledDelay, unscaledDelay;
        double expected;
    } cases[] = {
        {1, 2, 3, 2},
        {0.5f, 2, 3, 3},
        {0.25f, 0.5f, 3, 2},
        {0, 2, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        start();
        loadTimer(-1);
        engine_->setTimeScale(c.scale);
        steps(1);
        timer().invoke("Tick", c.scaledDelay);
        timer().invokeRealtime("Tick", c.unscaledDelay);
        EXPECT_NEAR(engine_->timeToNextEvent(), c.expected, 1e-9);
        engine_->step(static_cast<float>(engine_->timeToNextEvent()));
        EXPECT_EQ(timerLines().size(), 1u) << "the jump fell short of the first call";
    }
}

// Frame 2 of 0.125 s: the call is 0.375 s away, the routine 0.25 s.
TEST_F(SchedulerTest, CallsAndRoutinesDieWithTheirBehaviourOrTheirScene) {
    const std::vector<std::pair<const char*, std::function<void(Engine&)>>> endings = {
        {"the node destroyed", [](Engine& e) { e.destroy(e.find("Timer")); }},
        {"the node destroyed after a delay", [](Engine& e) { e.destroy(e.find("Timer"), 0.125f); }},
        {"another scene loaded", [](Engine& e) { e.loadScene(1); }},
        {"a scene load requested", [](Engine& e) { e.requestSceneLoad(1); }},
    };
    for (const auto& [ending, end] : endings) {
        SCOPED_TRACE(ending);
        loadTimer(0.5f, 0.5f, 0.5f);
        steps(2, 0.125f);
        end(*engine_);
        steps(12, 0.125f);
        EXPECT_THAT(timerLines(), ElementsAre("routine gone"));
        EXPECT_EQ(engine_->scheduler().pendingCalls(), 0u);
        EXPECT_THAT(Log::takeCapturedLines(), IsEmpty());
    }
}

// A timed destruction outlives the scene of its node; the fast clock must not stop for it, or a
// match would play out by a frame differently after the one before it.
TEST_F(SchedulerTest, TimedDestructionOfANodeGoneWithItsSceneHoldsNoEvent) {
    loadTimer(-1);
    steps(1, 0.125f);
    engine_->destroy(node("Timer"), 5.0f);
    engine_->loadScene(1);
    EXPECT_GT(engine_->timeToNextEvent(), 1e6);
}

// The simulator starts every match on a clock at 0; what waits keeps the time it has left.
TEST_F(SchedulerTest, RestartedClocksKeepTheTimeLeftOfWhatWaits) {
    loadTimer(-1, -1, 0.5f);
    steps(3, 0.125f);
    timer().invoke("Tick", 0.5f);
    timer().invokeRealtime("Tick", 0.75f);
    engine_->restartClocks();
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::unscaledTime(), 0.0);
    EXPECT_NEAR(engine_->timeToNextEvent(), 0.25, 1e-6);  // the routine waits from frame 1 on
    steps(6, 0.125f);
    EXPECT_THAT(timerLines(), ElementsAre("waited@5", "stepped@6", "routine gone", "Tick@7", "Tick@9"));
}

// The node goes at the end of the frame the call is due in: from the game's side it is gone.
TEST_F(SchedulerTest, CallToATargetDestroyedEarlierInItsFrameIsSkipped) {
    loadTimer(0.25f, -1, 0.25f);
    steps(2, 0.125f);
    engine_->destroy(node("Timer"));
    steps(1, 0.125f);
    EXPECT_THAT(timerLines(), ElementsAre("routine gone"));
}

// A headless run jumps the clock straight to the next due entry; each jump must land on it, for
// any clock, delay and time scale (the jump is a float frame time).
TEST_F(SchedulerTest, SteppingByTimeToNextEventLandsOnTheDueCall) {
    loadTimer(-1);
    int frames = 0;
    for (float scale : {0.37f, 1.0f, 1.7f, 2.3f}) {
        engine_->setTimeScale(scale);
        for (float delay : {0.7f, 1.3f, 2.9f, 7.77f, 13.1f, 19.3f}) {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", delay " + std::to_string(delay));
            steps(++frames % 4);  // the clock somewhere off the whole seconds
            timer().invoke("Tick", delay);
            engine_->step(static_cast<float>(engine_->timeToNextEvent()));
            EXPECT_EQ(timerLines().size(), 1u) << "the jump fell short of the call";
        }
    }
}

// A real frame clock: a stall, a negative or a NaN frame time never moves the game on by more than
// a third of a second, and a time scale outside 0..100 is refused with the value kept.
TEST_F(EngineTest, FrameStepAndTimeScaleStayInRange) {
    Engine::Options o;  // the default options, not the fixture's jumping clock
    o.sceneDir = fixtureDir();
    o.prefsDir = prefs_.path();
    Engine engine(o);
    const struct {
        float dt;
        double advance;
    } steps[] = {{0.25f, 0.25}, {5.0f, 1.0 / 3}, {1e30f, 1.0 / 3}, {-1.0f, 0}, {std::nanf(""), 0}};
    for (const auto& c : steps) {
        SCOPED_TRACE("frame time " + std::to_string(c.dt));
        const double before = engine.unscaledTime();
        engine.step(c.dt);
        EXPECT_NEAR(engine.unscaledTime() - before, c.advance, 1e-6);
    }
    engine.setTimeScale(100);
    for (float refused : {100.5f, -0.1f, 1e10f, std::nanf(""), INFINITY}) {
        SCOPED_TRACE("time scale " + std::to_string(refused));
        try {
            engine.setTimeScale(refused);
            ADD_FAILURE() << "taken";
        } catch (const DataError& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith("time.scale must be between 0 and 100, got "));
        }
        EXPECT_EQ(engine.timeScale(), 100);
    }
}

}  // namespace
}  // namespace platform::test

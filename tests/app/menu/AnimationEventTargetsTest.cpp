// The small behaviours that only animation events call: none of the game's screens plays such a
// clip yet, so a fixture clip calls each of them by name, in turn.

#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/menu/AnimStoper.h"
#include "platform/components/Camera.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/core/Random.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

class AnimationEventTargetsTest : public support::EngineHarness {
protected:
    // The same fixture folder serves as scene folder and as asset root.
    AnimationEventTargetsTest() : EngineHarness(support::fixtureDir("menu"), {support::fixtureDir("menu")}) {}

    void SetUp() override {
        EngineHarness::SetUp();
        // These switches are static and keep their values from one test to the next. They start
        // opposite to what the first AnimStoper event sets, so that its effect can be seen.
        AnimStoper::canOpen = true;
        AnimStoper::canClose = false;
        load(1);
    }

    platform::SpriteRef numberShown() const {
        return node("Numbers")->get<platform::SpriteRenderer>()->sprite;
    }
};

TEST_F(AnimationEventTargetsTest, EachEventOfTheClipReachesItsBehaviourByName) {
    // The checks fall at 0.15, 0.25, 0.35, 0.45 and 0.55 s, and each interval brings one more
    // event of the clip. Changing a wait shifts all the checks after it.
    runFor(0.15f);
    EXPECT_TRUE(node("Bit")->activeSelf()) << "ComeIn switches BitGame on";

    runFor(0.1f);
    const platform::Color white = platform::mainCamera(*engine_)->background;
    EXPECT_EQ(white.r, 255.0f) << "CamColor writes whole-byte components, drawn as white";
    EXPECT_EQ(white.a, 1.0f);

    // No picture is set before the event, so the one found 0.1 s later must come from animEnd.
    EXPECT_EQ(numberShown(), nullptr);
    runFor(0.1f);
    const std::string shown = numberShown() ? numberShown()->name : "";
    EXPECT_TRUE(shown == "dice/white-1" || shown == "dice/white-2" || shown == "dice/white-3")
        << "animEnd shows one of its numbers, got '" << shown << "'";

    // The fourth event flips both switches and the fifth flips them back.
    runFor(0.1f);
    EXPECT_FALSE(AnimStoper::canOpen);
    EXPECT_TRUE(AnimStoper::canClose);
    runFor(0.1f);
    EXPECT_TRUE(AnimStoper::canOpen);
    EXPECT_FALSE(AnimStoper::canClose);
}

TEST_F(AnimationEventTargetsTest, TheNumberPictureCanBeAnyEntryOfTheList) {
    std::set<std::string> shown;
    for (int seed = 0; seed < 40; ++seed) {
        // A fixed seed per draw makes the 40 picks the same in every run, so this test cannot fail
        // by chance. The message goes straight to the node, without waiting for the clip.
        platform::Random::seed(static_cast<std::uint64_t>(seed));
        node("Numbers")->sendMessage("animEnd");
        shown.insert(numberShown()->name);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"dice/white-1", "dice/white-2", "dice/white-3"}))
        << "the first and the last entry are drawn too";
}

}  // namespace
}  // namespace game

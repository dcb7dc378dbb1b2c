/*
 * Plays the game's real main menu frame by frame and checks the cycle of its two dice: roll,
 * landing event, landing, rest, next roll. The helpers read the cycle from the animator's state
 * and time, and work out a die's face by finding its sprite in the script's list. The random seed
 * is fixed before the scene loads, so the faces repeat from run to run. The shared application
 * state is reset before and after each test, because one of them turns the music off.
 */
#include "app/menu/MainMenueScript.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioSource.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/core/Random.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

constexpr int kMenuScene = 1;

/// The game's own main menu: its two dice, their faces and resting spots as the players get them.
class MainMenueScriptTest : public support::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        AppController::resetToInitialValues();
        platform::Random::seed(11);
        load(kMenuScene);
    }
    void TearDown() override {
        AppController::resetToInitialValues();
        EngineHarness::TearDown();
    }

    platform::Animator& roll() const { return *node("Tray/MenuDice")->get<platform::Animator>(); }
    MainMenueScript& script() const { return *node("Tray/MenuDice")->get<MainMenueScript>(); }
    // True only in the first frame of a roll: one and a half frames leave room for rounding but
    // end before the second frame.
    bool rollStartedThisFrame() const {
        return roll().stateName() == "roll" && roll().stateTime() < 1.5f * support::kFrame;
    }

    /// Steps until the roll animation ends (its last frame fires the landing event).
    int stepsUntilTheRollEnds() {
        int count = 0;
        // Steps before it looks, so the roll must already be playing when this is called;
        // otherwise it returns after one frame.
        do {
            steps(1);
            ++count;
        } while (roll().stateName() == "roll");
        return count;
    }

    /// The entry of `list` that the die shows or stands on: its face and its spot must agree.
    int entryShownBy(const std::string& die, const std::vector<platform::NodeRef>& spots) const {
        const platform::Node& d = *node("Tray/MenuDice/" + die);
        const auto& faces = script().dice;
        int face = -1;
        for (std::size_t k = 0; k < faces.size(); ++k)
            if (faces[k] == d.get<platform::SpriteRenderer>()->sprite) face = static_cast<int>(k);
        EXPECT_GE(face, 0) << die << " shows none of the faces";
        // EXPECT_GE records the failure but carries on, so this return keeps -1 from being used as
        // an index into the spots.
        if (face < 0) return face;
        const platform::Vec3 spot = spots[static_cast<std::size_t>(face)]->position();
        EXPECT_FLOAT_EQ(d.position().x, spot.x) << die << " does not stand on the spot of its face " << face;
        EXPECT_FLOAT_EQ(d.position().y, spot.y) << die << " does not stand on the spot of its face " << face;
        return face;
    }
};

TEST_F(MainMenueScriptTest, TheDiceRollHalfASecondInAndThenEveryTwoAndAHalfSeconds) {
    std::vector<int> rollFrames;
    // 480 frames hold exactly three rolls, as the fourth would start at 331 + 150 = 481.
    for (int frame = 1; frame <= 60 * 8; ++frame) {
        steps(1);
        if (rollStartedThisFrame()) rollFrames.push_back(frame);
    }
    // The first frame plans the calls, so 0.5 s in is frame 31; then every 150 frames.
    EXPECT_EQ(rollFrames, (std::vector<int>{31, 181, 331}));
}

TEST_F(MainMenueScriptTest, EachRollShowsFacesOneToFiveAndLandsEachDieOnTheSpotOfItsFace) {
    // Faces up to 5 are used as indices into these lists, so each needs at least six entries.
    ASSERT_GE(script().dice.size(), 6u);
    ASSERT_GE(script().dice1Pos.size(), 6u);
    ASSERT_GE(script().dice2Pos.size(), 6u);
    std::set<int> seen1, seen2;
    // Stops one frame short of the first roll at frame 31. Later cycles begin on the first frame
    // of a roll, where the inner loop below leaves them.
    steps(30);
    for (int cycle = 0; cycle < 40; ++cycle) {
        runFor(0.1f);  // into the roll
        stepsUntilTheRollEnds();
        steps(1);  // the landing, 0.01 s after the event
        seen1.insert(entryShownBy("Dice1", script().dice1Pos));
        seen2.insert(entryShownBy("Dice2", script().dice2Pos));
        while (!rollStartedThisFrame()) steps(1);
    }
    EXPECT_EQ(seen1, (std::set<int>{1, 2, 3, 4, 5})) << "entry 0 never shows, nor anything past 5";
    EXPECT_EQ(seen2, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(MainMenueScriptTest, TheDiceLandJustAfterTheRollEndsAndTheAnimationRestsForTwoSeconds) {
    steps(31);
    const platform::Vec3 before = node("Tray/MenuDice/Dice1")->position();
    stepsUntilTheRollEnds();
    EXPECT_EQ(node("Tray/MenuDice/Dice1")->position(), before) << "the event only plans the landing";
    EXPECT_TRUE(roll().enabled());
    // The landing is due 0.01 s after the event, less than one frame of 1/60 s, so a single step
    // reaches it.
    steps(1);
    EXPECT_FALSE(roll().enabled()) << "landed: the animation holds while the dice rest";
    entryShownBy("Dice1", script().dice1Pos);
    entryShownBy("Dice2", script().dice2Pos);
    // With the landing frame this is about 1.97 s after the event, just short of the two seconds;
    // the next 0.1 s passes them.
    runFor(1.95f);
    EXPECT_FALSE(roll().enabled());
    runFor(0.1f);
    EXPECT_TRUE(roll().enabled()) << "two seconds after the event the animation may play again";
}

TEST_F(MainMenueScriptTest, TheRollSoundIsMutedWhileTheMusicSwitchIsOff) {
    auto& sound = *node("Tray/MenuDice")->get<platform::AudioSource>();
    AppController::isMusic = false;
    steps(31);
    EXPECT_TRUE(sound.mute);
    AppController::isMusic = true;
    // 2.5 s are 150 frames, which leads from the first roll at frame 31 to the second at 181. The
    // source must have followed the switch by then.
    runFor(2.5f);
    EXPECT_FALSE(sound.mute);
}

}  // namespace
}  // namespace game

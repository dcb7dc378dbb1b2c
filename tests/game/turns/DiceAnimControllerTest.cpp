/*
 * Drives one colour's dice through a tap, the roll animation and the hand-over of the result to
 * the turn manager. The rolled values go to the shared AppController dice, while the dice node
 * shows them through two face children and two rolling children. Readiness, an open dialog and the
 * number of fingers decide whether a tap starts a roll. Input and animation advance with engine
 * frames, so the tests step or run the engine between an action and its check.
 */
#include "game/turns/DiceAnimController.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "game/turns/TurnsScene.h"
#include "platform/anim/Anim.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioSource.h"
#include "platform/components/SpriteRenderer.h"

namespace game {
namespace {

class DiceAnimControllerTest : public TurnsScene {
protected:
    // Children are addressed by position: 0 and 1 are the faces, 2 and 3 the rolling sprites.
    // Reordering them in the scene would break these checks.
    platform::SpriteRenderer& childSprite(PawnType colour, std::size_t index) {
        return *dice(colour).node()->child(index)->get<platform::SpriteRenderer>();
    }
    /// Which of the four children are drawn: faces 1 and 2, then the rolling sprites ("FF--").
    std::string shownChildren(PawnType colour) {
        std::string out;
        for (std::size_t c = 0; c < 4; ++c) out += childSprite(colour, c).enabled() ? (c < 2 ? 'F' : 'R') : '-';
        return out;
    }
    const std::string& rollState(PawnType colour) {
        return dice(colour).node()->get<platform::Animator>()->stateName();
    }
};

// If the seed yields 3 and then 5, Blue stores 3/5 and Red stores 5/3. Changing the order of the
// draws in either method would change which dice a given seed produces.
TEST_F(DiceAnimControllerTest, RedDrawsDieTwoFirstSoTheSameDrawsGiveRedAndBlueSwappedDice) {
    open();
    for (std::uint64_t seed : {1u, 2u, 3u, 40u, 500u}) {
        platform::Random::seed(seed);
        dice(PawnType::Red).RollDiceRed();
        const std::pair red{AppController::DiceRandomNumber, AppController::DiceRandomNUmber2};
        // Seeding again restarts the sequence; otherwise Blue would go on from where Red's draws
        // stopped.
        platform::Random::seed(seed);
        dice(PawnType::Blue).RollDiceBlue();
        const std::pair blue{AppController::DiceRandomNumber, AppController::DiceRandomNUmber2};
        EXPECT_EQ(blue, std::pair(red.second, red.first)) << "seed " << seed;
    }
}

// The roll is followed along its timeline: the tap starts it in the next frame, the faces appear
// by about 0.7 s, and the evaluation comes within the next 0.5 s. The pawn on 10 matters because,
// with nothing to move, the flags would stay empty and the last check could not tell an evaluated
// roll from a waiting one.
TEST_F(DiceAnimControllerTest, ARollShowsItsFacesAndReachesTheTurnManagerHalfASecondLater) {
    open();
    place(PawnType::Red, 0, 10);  // some pawn can use whatever comes up
    tapOn(*dice(PawnType::Red).node());
    steps(1);
    EXPECT_EQ(rollState(PawnType::Red), "roll");
    EXPECT_EQ(shownChildren(PawnType::Red), "--RR");
    EXPECT_FALSE(AppController::isDiceReadyToRoll);
    runFor(0.1f);
    EXPECT_EQ(dice(PawnType::Red).node()->get<platform::SpriteRenderer>()->sprite, nullptr)
        << "the roll animation clears the dice's own picture";

    runFor(0.6f);  // the roll animation has ended and drawn the dice
    EXPECT_EQ(shownChildren(PawnType::Red), "FF--");
    const DiceAnimController& red = dice(PawnType::Red);
    EXPECT_TRUE(red.hasClicked);
    // Faces are stored from index 0, so a value of 1 uses entry 0 and a 6 uses entry 5. A die of 0
    // has no face and would be out of range here.
    EXPECT_EQ(childSprite(PawnType::Red, 0).sprite, red.changeDiceImg.at(AppController::DiceRandomNumber - 1));
    EXPECT_EQ(childSprite(PawnType::Red, 1).sprite, red.changeDiceImg.at(AppController::DiceRandomNUmber2 - 1));
    EXPECT_EQ(flagsOf(PawnType::Red), "-- -- -- --") << "not evaluated yet";

    runFor(0.5f);
    EXPECT_NE(flagsOf(PawnType::Red), "-- -- -- --") << "the turn manager has evaluated the roll";
}

struct TapCase {
    const char* name;
    bool ready, dialogOpen, rolledDouble;
    bool rolls, glowKeepsPulsing;
};

TEST_F(DiceAnimControllerTest, ATapRollsOnlyWhenTheDiceAreReadyAndNoDialogIsOpen) {
    const TapCase cases[] = {
        {"ready", true, false, false, true, false},
        {"ready for a double's extra roll: the glow keeps pulsing", true, false, true, true, true},
        {"not ready", false, false, false, false, true},
        {"a dialog is open", true, true, false, false, true},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // Opening the scene starts a match and makes the dice ready, so the case's own flags have
        // to be set afterwards.
        AppController::isDiceReadyToRoll = c.ready;
        AppController::_isDialogue = c.dialogOpen;
        AppController::sameDiceNumbers = c.rolledDouble;
        tapOn(*dice(PawnType::Red).node());
        steps(1);
        EXPECT_EQ(rollState(PawnType::Red) == "roll", c.rolls);
        // The two cues differ: a roll stops the rotator in every case, but the glow goes on when
        // the roll is the extra one after a double.
        EXPECT_EQ(dice(PawnType::Red).DiceGlowAnimator->enabled(), c.glowKeepsPulsing);
        EXPECT_EQ(dice(PawnType::Red).rotatorAnimator->enabled(), !c.rolls);
    }
}

TEST_F(DiceAnimControllerTest, TwoFingersNeverRoll) {
    open();
    const platform::Vec2 at = screenOf(*dice(PawnType::Red).node());
    // Both touches begin on the dice in the same frame, so the position is right and it is the
    // number of touches that stops the roll.
    engine_->setInput(platform::InputFrame{.touches = {platform::Touch{0, platform::TouchPhase::Began, at},
                                                       platform::Touch{1, platform::TouchPhase::Began, at}}});
    steps(1);
    EXPECT_NE(rollState(PawnType::Red), "roll");
}

struct StyleCase {
    int diceID;
    const char* firstFace;
    const char* controller;
};

TEST_F(DiceAnimControllerTest, TheChosenDiceStyleIsAppliedOnTheFirstFrame) {
    const StyleCase cases[] = {
        {0, "dice/white-1", "dice/roll-red-white"},
        {1, "dice/gray-1", "dice/roll-red-gray"},
        {2, "dice/golden-1", "dice/roll-red-golden"},
        {3, "dice/white-1", "dice/roll-red-white"},  // unknown style: the scene's faces and controller stay
        {-1, "dice/white-1", "dice/roll-red-white"},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.diceID);
        // The style is picked up as the scene comes to life, so it must be chosen before open().
        LevelSelectionStatics::diceID = c.diceID;
        open();
        const DiceAnimController& red = dice(PawnType::Red);
        // Stops the test here if the faces are missing, before entry 0 is read below.
        ASSERT_EQ(red.changeDiceImg.size(), 6u);
        EXPECT_EQ(red.changeDiceImg[0]->name, c.firstFace);
        EXPECT_EQ(red.node()->get<platform::SpriteRenderer>()->sprite->name, c.firstFace);
        EXPECT_EQ(red.colorDiceAnimator->controller->name, c.controller);
    }
}

TEST_F(DiceAnimControllerTest, TheReadyCueFollowsTheDiceNodeOnAndOff) {
    open();
    // Set by hand so that the later check proves that switching the dice off clears it, ready for
    // this colour's next turn.
    dice(PawnType::Red).hasClicked = true;
    manager().TurnUpdate();  // Red's dice go off, Blue's come on

    const DiceAnimController& red = dice(PawnType::Red);
    // The cue disappears by being scaled to zero as well as by having its animators disabled;
    // Blue's rotator gets its size of 0.24 back when its dice come on.
    EXPECT_EQ(red.DiceGlowAnimator.node()->localScale(), (platform::Vec3{0, 0, 0}));
    EXPECT_EQ(red.rotatorAnimator.node()->localScale(), (platform::Vec3{0, 0, 0}));
    EXPECT_FALSE(red.DiceGlowAnimator->enabled());
    EXPECT_FALSE(red.rotatorAnimator->enabled());
    EXPECT_FALSE(red.hasClicked);

    const DiceAnimController& blue = dice(PawnType::Blue);
    EXPECT_EQ(blue.rotatorAnimator.node()->localScale(), (platform::Vec3{0.24f, 0.24f, 0}));
    EXPECT_TRUE(blue.DiceGlowAnimator->enabled());
    EXPECT_TRUE(blue.rotatorAnimator->enabled());
}

TEST_F(DiceAnimControllerTest, TheRollSoundIsMutedWhileMusicIsOff) {
    AppController::isMusic = false;
    open();
    // The mute is expected as soon as the scene is open, before anything has been rolled.
    EXPECT_TRUE(dice(PawnType::Red).node()->get<platform::AudioSource>()->mute);
}

}  // namespace
}  // namespace game

#include "app/dialogs/QuitGame.h"

#include <gtest/gtest.h>

#include "app/dialogs/DialogScene.h"
#include "platform/components/Animator.h"

namespace game {
namespace {

using QuitGameTest = DialogScene;

// The close button sits two levels below its dialog (dialog / button row / button).
TEST_F(QuitGameTest, ATapLowersTheFlagAndPlaysTheDialogsOutAnimation) {
    open(4);
    ASSERT_TRUE(AppController::_isDialogue);
    const platform::Animator& dialog = *node("RateDialog")->get<platform::Animator>();

    tapOn("Elsewhere");
    EXPECT_TRUE(AppController::_isDialogue);
    EXPECT_EQ(dialog.stateName(), "shown");

    tapOn("RateDialog/Buttons/Close");
    EXPECT_FALSE(AppController::_isDialogue);
    EXPECT_EQ(dialog.stateName(), "out");
    steps(30);
    EXPECT_FALSE(node("RateDialog")->activeSelf()) << "the animation takes the dialog away";
}

// One without a dialog above it only lowers the flag.
TEST_F(QuitGameTest, AButtonWithoutADialogAboveItOnlyLowersTheFlag) {
    open(4);
    tapOn("Loose");
    EXPECT_FALSE(AppController::_isDialogue);
    EXPECT_EQ(node("RateDialog")->get<platform::Animator>()->stateName(), "shown");
}

}  // namespace
}  // namespace game

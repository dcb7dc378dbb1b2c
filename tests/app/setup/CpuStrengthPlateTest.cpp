// The strength of a CPU seat on the set-up screen (the game's own scene 2): a press on the seat
// card's CPU plate moves it on and keeps it in the real preference store; the screen opens on what
// the store kept; a person's seat takes no strength.

#include "app/setup/CpuStrengthPlate.h"

#include <string>

#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "platform/components/UiButton.h"
#include "platform/components/UiText.h"
#include "platform/prefs/PrefStore.h"
#include "support/EngineHarness.h"

namespace {

using game::CpuStrength;
using game::PawnType;
using game::PlayerState;

constexpr int kSetupScene = 2;

class CpuStrengthPlateTest : public support::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        game::AppController::resetToInitialValues();
        game::UserSelectionStatics::RedPlayerState = PlayerState::Cpu;
    }
    void open() {
        load(kSetupScene);
        steps(1);
    }
    void pressRedPlate() {
        node("Screen/SeatCards/RedCard/Strength")->get<platform::UiButton>()->press();
        steps(1);
    }
    std::string redMark() const { return node("Screen/SeatCards/RedCard/Strength/Mark")->get<platform::UiText>()->text; }
    static CpuStrength red() { return game::strengthOf(PawnType::Red); }
};

TEST_F(CpuStrengthPlateTest, APressMovesTheStrengthOnAndTheStoreKeepsIt) {
    open();
    EXPECT_EQ(red(), CpuStrength::Normal);
    EXPECT_EQ(redMark(), "Normal");
    const struct {
        CpuStrength strength;
        const char* mark;
    } cycle[] = {{CpuStrength::Hard, "Hard"}, {CpuStrength::Easy, "Easy"}, {CpuStrength::Normal, "Normal"}};
    for (const auto& step : cycle) {
        pressRedPlate();
        EXPECT_EQ(red(), step.strength);
        EXPECT_EQ(redMark(), step.mark);
        EXPECT_EQ(engine_->prefs().getInt(game::CpuStrengthPlate::prefKey(PawnType::Red), -1), static_cast<int>(step.strength));
    }
    pressRedPlate();  // Hard, and saved: a later visit opens on it
    game::CpuStrengthStatics::byColour.fill(CpuStrength::Normal);
    open();
    EXPECT_EQ(red(), CpuStrength::Hard);
    EXPECT_EQ(redMark(), "Hard");
}

TEST_F(CpuStrengthPlateTest, AnOddValueInTheStorePlaysNormal) {
    for (int odd : {-1, 3, 99}) {
        (engine_ ? *engine_ : start()).prefs().setInt(game::CpuStrengthPlate::prefKey(PawnType::Red), odd);
        open();
        EXPECT_EQ(red(), CpuStrength::Normal) << odd;
    }
}

TEST_F(CpuStrengthPlateTest, APersonsSeatShowsNoMarkAndTakesNoStrength) {
    open();
    game::UserSelectionStatics::RedPlayerState = PlayerState::User;  // as the seat row makes it
    steps(1);
    EXPECT_FALSE(node("Screen/SeatCards/RedCard/Strength/Mark")->activeSelf());
    pressRedPlate();
    EXPECT_EQ(red(), CpuStrength::Normal);
}

}  // namespace

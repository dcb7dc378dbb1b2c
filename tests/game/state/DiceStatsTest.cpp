#include "game/state/DiceStats.h"

#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/state/MatchStats.h"
#include "platform/prefs/PrefStore.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class DiceStatsTest : public support::EngineHarness {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        start();
        MatchStats::reset();
    }
    platform::PrefStore& prefs() { return engine_->prefs(); }
};

TEST_F(DiceStatsTest, ARollCountsForItsSeatInTheMatchAndTheStore) {
    countRoll(PawnType::Yellow, 6, 6);
    countRoll(PawnType::Yellow, 2, 6);
    const DiceTally& match = MatchStats::diceOf(PawnType::Yellow);
    EXPECT_THAT(match.faces, ElementsAre(0, 1, 0, 0, 0, 3));
    EXPECT_EQ(match.rolls, 2);
    EXPECT_EQ(match.doubles, 1);
    EXPECT_DOUBLE_EQ(match.doublesRate(), 0.5);
    EXPECT_EQ(MatchStats::diceOf(PawnType::Red).rolls, 0);

    const DiceTally stored = storedDiceTotals(prefs(), PawnType::Yellow);
    EXPECT_EQ(stored.faces, match.faces);
    EXPECT_EQ(stored.rolls, 2);
    EXPECT_EQ(stored.doubles, 1);
    EXPECT_EQ(prefs().getInt("DiceYellowFace6"), 3);
    EXPECT_EQ(prefs().getInt("DiceYellowRolls"), 2);
    EXPECT_EQ(prefs().getInt("DiceYellowDoubles"), 1);
}

// A face set of another size than six (a broken scene) still counts the roll, not the faces.
TEST_F(DiceStatsTest, FacesOutsideOneToSixCountTheRollOnly) {
    countRoll(PawnType::Blue, 0, 7);
    EXPECT_THAT(MatchStats::diceOf(PawnType::Blue).faces, ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_EQ(MatchStats::diceOf(PawnType::Blue).rolls, 1);
    EXPECT_FALSE(prefs().hasKey("DiceBlueFace0"));
    EXPECT_FALSE(prefs().hasKey("DiceBlueFace7"));
}

// The drive protocol may write a face list of any length; the next roll counts into six faces.
TEST_F(DiceStatsTest, AFaceListOfAnotherLengthTakesSixFacesAgain) {
    MatchStats::diceOf(PawnType::Red).faces = {4};
    countRoll(PawnType::Red, 6, 1);
    EXPECT_THAT(MatchStats::diceOf(PawnType::Red).faces, ElementsAre(5, 0, 0, 0, 0, 1));
    MatchStats::diceOf(PawnType::Red).faces.clear();
    EXPECT_EQ(MatchStats::diceOf(PawnType::Red).countOf(6), 0);
}

// The totals come from a file the player may have edited: a negative or text value reads as none,
// and a total at the largest int stays there instead of turning negative.
TEST_F(DiceStatsTest, StoredTotalsSurviveOddValues) {
    prefs().setInt("DiceGreenRolls", -5);
    prefs().setString("DiceGreenFace2", "many");
    prefs().setInt("DiceGreenFace3", INT_MAX);
    const DiceTally read = storedDiceTotals(prefs(), PawnType::Green);
    EXPECT_EQ(read.rolls, 0);
    EXPECT_EQ(read.faces[1], 0);

    countRoll(PawnType::Green, 2, 3);
    EXPECT_EQ(prefs().getInt("DiceGreenRolls"), 1);
    EXPECT_EQ(prefs().getInt("DiceGreenFace2"), 1);
    EXPECT_EQ(prefs().getInt("DiceGreenFace3"), INT_MAX);
}

TEST_F(DiceStatsTest, ANewMatchStartsItsCountsAgainButNotTheTotals) {
    countRoll(PawnType::Red, 1, 1);
    MatchStats::reset();
    EXPECT_EQ(MatchStats::diceOf(PawnType::Red).rolls, 0);
    EXPECT_EQ(storedDiceTotals(prefs(), PawnType::Red).rolls, 1);
}

}  // namespace
}  // namespace game

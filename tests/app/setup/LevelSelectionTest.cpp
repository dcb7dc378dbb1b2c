// The player count on the set-up screen (the game's own scene 2): which seat rows it shows, how it
// tags them for the play button's count, and which seats it empties, for every count after every
// other count.

#include "app/setup/LevelSelection.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "game/state/MatchState.h"
#include "support/EngineHarness.h"

namespace {

using game::PlayerState;
using game::UserSelectionStatics;

constexpr int kSetupScene = 2;
// In seating order: a count of n plays the first n rows, so three seats are Green, Blue and
// Yellow. The checks below rely on this order.
constexpr std::array<const char*, 4> kRows = {"GreenRow", "BlueRow", "YellowRow", "RedRow"};

// One choice on the screen. The index passed to SelectPlayers is two less than the number of
// seats.
struct Count {
    int playerIndex;
    int seats;
    bool yellowPlays, redPlays;
};
constexpr Count kCounts[] = {{0, 2, false, false}, {1, 3, true, false}, {2, 4, true, true}};

class LevelSelectionTest : public support::EngineHarness, public ::testing::WithParamInterface<std::pair<Count, Count>> {
protected:
    void SetUp() override {
        EngineHarness::SetUp();
        // The seat states are static and would carry over from the previous case, so they are
        // reset before the scene loads.
        game::AppController::resetToInitialValues();
        load(kSetupScene);
        steps(1);
    }
    game::LevelSelection& selection() const { return *node("Selection")->get<game::LevelSelection>(); }
    platform::Node& row(std::size_t i) const { return *node(std::string("DropdownDialog/Pieces/") + kRows[i]); }
    void choose(const Count& c) {
        selection().SelectPlayers(c.playerIndex);
        steps(1);  // rows shown for the first time start in the next frame
    }
};

TEST_P(LevelSelectionTest, ShowsTagsAndSeatsTheChosenCount) {
    const auto& [before, after] = GetParam();
    choose(before);
    // The first count is confirmed before the second is chosen, so the second has to undo an
    // accepted choice.
    selection().PlayerOKBtn();
    choose(after);

    int tagged = 0;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const bool plays = static_cast<int>(i) < after.seats;
        EXPECT_EQ(row(i).activeSelf(), plays) << kRows[i];
        // Going from four seats to two must take the tag off Yellow and Red again. A tag left on a
        // hidden row would make the total below too high.
        EXPECT_EQ(row(i).tag(), plays ? "Gray" : "None") << kRows[i];
        tagged += row(i).tag() == "Gray";
    }
    EXPECT_EQ(tagged, after.seats);
    // Green and Blue play in every count; only the other two seats can be emptied.
    EXPECT_EQ(UserSelectionStatics::GreenPlayerState, PlayerState::Cpu);
    EXPECT_EQ(UserSelectionStatics::BluePlayerState, PlayerState::Cpu);
    EXPECT_EQ(UserSelectionStatics::YellowPlayerState, after.yellowPlays ? PlayerState::Cpu : PlayerState::None);
    EXPECT_EQ(UserSelectionStatics::RedPlayerState, after.redPlays ? PlayerState::Cpu : PlayerState::None);
    EXPECT_TRUE(node("DropdownDialog")->activeSelf());
    // The ring is moved under the button of the chosen count, for example Players3 for three
    // seats.
    EXPECT_EQ(node("PlayerRing")->parent(), node("Screen/PlayersRow/Buttons/Players" + std::to_string(after.seats)));
}

// Three counts give nine ordered pairs, including each count chosen twice in a row.
std::vector<std::pair<Count, Count>> everyCountAfterEveryCount() {
    std::vector<std::pair<Count, Count>> cases;
    for (const Count& before : kCounts)
        for (const Count& after : kCounts) cases.emplace_back(before, after);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Counts, LevelSelectionTest, ::testing::ValuesIn(everyCountAfterEveryCount()),
                         [](const auto& info) {
                             // Names a case by its seats, such as 4Then2. GoogleTest needs these
                             // names to be unique and without spaces or punctuation.
                             return std::to_string(info.param.first.seats) + "Then" +
                                    std::to_string(info.param.second.seats);
                         });

}  // namespace

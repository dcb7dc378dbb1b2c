/*
 * Checks how a pawn moves on the fixture board: walking cell by cell, leaving its yard, flying
 * back after a capture, and answering taps and die buttons. A test loads the board, puts pawns on
 * cells, sets the dice and turn statics it needs, starts an action and then reads the outcome from
 * positions, flags, log lines or recorded sounds, stepping frames where the action takes time. The
 * statics outlive a board, so a test that loads a board per case calls freshProcess before each
 * load. Loading also empties the log and the recorded requests, so what is read afterwards comes
 * from the test's own actions.
 */
#include "game/board/Coin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/board/BoardTest.h"
#include "game/rules/Rules.h"
#include "platform/components/Animator.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiText.h"
#include "platform/components/UiImage.h"
#include "platform/components/UiButton.h"

namespace game::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

using CoinTest = BoardTest;

/// The lines that mark the legs of a walk, in order.
std::vector<std::string> legMarkers(const std::vector<std::string>& lines) {
    // Other log lines of a walk are dropped, so a case only has to list the lines that separate
    // its legs and the one that ends it.
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (line.starts_with("====") || line == "I am here" || line == "Reached Home ") kept.push_back(line);
    return kept;
}

TEST_F(CoinTest, TilesTakeTheirIndexFromTheirName) {
    loadBoard();
    EXPECT_EQ(tile(7).get<TilesUniqueId>()->MyTileId, 7);
    EXPECT_EQ(tile(20).get<TilesUniqueId>()->MyTileId, 20);

    // A name that merely starts with a digit must not count as 7: the whole name has to be a
    // number. The new node reads its name in the next frame, hence the step before the check.
    platform::Node* odd = engine_->createNode("7b", node("Board/Tiles"));
    odd->add<TilesUniqueId>();
    steps(1);
    EXPECT_EQ(odd->get<TilesUniqueId>()->MyTileId, 0);
    EXPECT_TRUE(
        logged(platform::Log::takeCapturedLines(),
               "TilesUniqueId: tile node 'Board/Tiles/7b' is not named by a whole number; MyTileId stays 0"));
}

// GetTile raises TempCurrentTile by one and points obj at that tile, leaving CurrentTilePosition
// alone while the cell exists for the pawn. From 19 it goes to 20 and CurrentTilePosition stays 5.
// From 20 it goes to 21, one past the end, and CurrentTilePosition becomes the final cell 20. A
// start of 25 is brought back to the same 21.
TEST_F(CoinTest, GetTileStepsOnAndStopsAtTheFinalCell) {
    struct Case {
        int before;
        int tempAfter, currentAfter, objAfter;
    };
    // Green's final cell is 20, the last tile of the board: beyond it obj keeps the tile it had.
    const Case cases[] = {{18, 19, 5, 19}, {19, 20, 5, 20}, {20, 21, 20, 20}, {25, 21, 20, 20}};
    loadBoard();
    Coin& green = pawn("GreenCoin0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        green.CurrentTilePosition = 5;
        green.TempCurrentTile = c.before;
        // There is no tile 25, so that case starts with obj on the last tile.
        green.obj = tile(std::min(c.before, 20)).ref();
        green.GetTile();
        EXPECT_EQ(green.TempCurrentTile, c.tempAfter);
        EXPECT_EQ(green.CurrentTilePosition, c.currentAfter);
        EXPECT_EQ(green.obj.get(), &tile(c.objAfter));
    }
}

// A turn's first marker carries the steps left after the turning cell: Red needs 2 of its 5 steps
// to reach 8, which leaves 3, and Blue needs 1 of 5 to reach 4, which leaves 4. A wrap prints 0
// for both of its legs, and a walk without either has a single leg.
TEST_F(CoinTest, WalksSplitIntoLegsAtTheWrapAndAtTheTurn) {
    struct Case {
        const char* name;
        const char* pawnName;
        int from;
        int steps;
        std::vector<int> cells;
        std::vector<std::string> legs;
        int endsOn;
    };
    const std::string bar = "====================";
    const Case cases[] = {
        // Blue walks the outer lap from 6: up to the wrap point 8, then on from 1.
        {"wrap", "BlueCoin0", 6, 4, {7, 8, 1, 2}, {bar + "0" + bar, bar + "0" + bar, "Reached Home "}, 2},
        // Red from L - 2 = 6: up to its last track cell 8, then into its home column 9, 10, 11.
        {"turn",
         "RedCoin0",
         6,
         5,
         {7, 8, 9, 10, 11},
         {bar + "3" + bar, "I am here", bar + "0" + bar, "Reached Home "},
         11},
        // Blue from 3 turns after 4 into 12-14; the step that would lie beyond 14 is cut off there.
        {"turn past the final cell",
         "BlueCoin1",
         3,
         5,
         {4, 12, 13, 14},
         {bar + "4" + bar, "I am here", bar + "0" + bar, "Reached Home "},
         14},
        {"plain", "GreenCoin0", 1, 3, {2, 3, 4}, {bar + "0" + bar, "Reached Home "}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProcess();
        loadBoard();
        CoinStatics::CurrentTurn = pawn(c.pawnName).PawnColor;
        Coin& walker = pawn(c.pawnName);
        standOn(walker, c.from);
        // The rules work out the same walk from the index plan without running frames. Comparing
        // both with one list of cells keeps the planned walk and the animated one from drifting
        // apart.
        const rules::Walk planned = rules::walk(walker.indexPlan(), c.from, c.steps);
        walker.Movement(c.steps);
        EXPECT_THAT(walkToTheEnd(walker), ElementsAreArray(c.cells));
        EXPECT_THAT(planned.cells(), ElementsAreArray(c.cells)) << "the rules' walk is the pawn's walk";
        // The markers are written while the frames run, so the log is read only after the walk has
        // ended.
        EXPECT_THAT(legMarkers(platform::Log::takeCapturedLines()), ElementsAreArray(c.legs));
        EXPECT_EQ(walker.CurrentTilePosition, c.endsOn);
        EXPECT_EQ(walker.obj.get(), &tile(c.endsOn));
        // The end of a walk leaves the z scale at 0, unlike AnimationAndInputOff, which sets all
        // three axes to 1.
        EXPECT_EQ(walker.node()->localScale(), (platform::Vec3{1, 1, 0}));
    }
}

// Three steps from cell 1 give three hops and so three clips; neither the start nor the arrival
// adds a sound of its own.
TEST_F(CoinTest, EveryHopPlaysTheStepSoundOnce) {
    loadBoard();
    Coin& green = pawn("GreenCoin0");
    standOn(green, 1);
    green.Movement(3);
    walkToTheEnd(green);
    EXPECT_THAT(soundsStarted(), ElementsAre("step", "step", "step"));
}

// Blue goes from 6 over 8 to 2, so it only passes the waiting pawn. The stacking still runs at the
// end of the first leg, and the waiting pawn keeps its shift after Blue has moved on.
TEST_F(CoinTest, TheWrapPointIsSpreadWhileTheWalkPausesThere) {
    loadBoard();
    Coin& waiting = pawn("RedCoin1");
    standOn(waiting, 8);
    Coin& blue = pawn("BlueCoin0");
    standOn(blue, 6);
    blue.Movement(4);
    walkToTheEnd(blue);
    // Cell 8 is horizontal: the pawn already there moves one place to the left.
    EXPECT_FLOAT_EQ(waiting.node()->position().x, tile(8).position().x - 0.15f);
}

TEST_F(CoinTest, AWalkThatWouldPassTheFinalCellNeverStarts) {
    struct Case {
        int from;
        bool turned;
        int steps;
    };
    // Each case asks for one step more than Red has left: one cell from 10, five from 6 (7, 8, 9,
    // 10, 11) and two from 9.
    const Case cases[] = {{10, true, 2}, {6, false, 6}, {9, true, 3}};
    loadBoard();
    Coin& red = pawn("RedCoin0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        standOn(red, c.from);
        // standOn sets only the position, so a pawn placed in its home column has to be told
        // separately that it has turned.
        red.isOnFinalPath = c.turned;
        red.Movement(c.steps);
        EXPECT_FALSE(red.CanMove);
        EXPECT_EQ(red.CurrentTilePosition, c.from);
        EXPECT_EQ(red.TempCurrentTile, c.from);
        // Reading the log also empties it, so each case sees just its own line.
        EXPECT_THAT(platform::Log::takeCapturedLines(), ElementsAre("Its at Final Path"));
    }
}

TEST_F(CoinTest, LeavingTheYardSpendsTheDiceThatShowTheFive) {
    struct Case {
        int dieOne, dieTwo;
        bool leaves;
        int dieOneAfter, dieTwoAfter;
    };
    // A single die showing five pays alone, the first one before the second, so 5/5 leaves a five
    // to play. If neither shows five, a sum of five such as 2/3 spends both dice. With 4/4 nothing
    // is spent and the pawn stays.
    const Case cases[] = {
        {5, 5, true, 0, 5}, {5, 3, true, 0, 3}, {3, 5, true, 3, 0}, {2, 3, true, 0, 0}, {4, 4, false, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dieOne) + "/" + std::to_string(c.dieTwo));
        freshProcess();
        loadBoard();
        Coin& red = pawn("RedCoin2");
        const platform::Vec3 yard = red.node()->localPosition();
        AppController::DiceRandomNumber = c.dieOne;
        AppController::DiceRandomNUmber2 = c.dieTwo;
        red.NewPawnSpawned();
        EXPECT_EQ(AppController::DiceRandomNumber, c.dieOneAfter);
        EXPECT_EQ(AppController::DiceRandomNUmber2, c.dieTwoAfter);
        // A pawn that has not yet left its yard is at position 0, while a captured one is at -1.
        // Red enters the track on its start cell 2.
        EXPECT_EQ(red.CurrentTilePosition, c.leaves ? 2 : 0);
        EXPECT_EQ(red.node()->localPosition(), c.leaves ? tile(2).localPosition() : yard);
        if (c.leaves) {
            EXPECT_EQ(red.obj.get(), &tile(2));
        }
        // A few frames are run because a walk started by mistake would only show, or be heard,
        // once time passes.
        steps(5);
        EXPECT_FALSE(red.CanMove) << "a pawn leaving its yard jumps, it does not walk";
        EXPECT_THAT(soundsStarted(), IsEmpty());
    }
}

TEST_F(CoinTest, ADialogFreezesAWalkInMidHop) {
    loadBoard();
    Coin& red = pawn("RedCoin0");
    standOn(red, 3);
    red.Movement(2);
    steps(2);
    const platform::Vec3 midHop = red.node()->position();
    // Without these two checks the test could pass with a pawn resting on a cell, which would say
    // nothing about stopping in mid hop. cellExactlyAt gives 0 when no tile has exactly that
    // position.
    ASSERT_NE(cellExactlyAt(midHop), 3);
    ASSERT_EQ(cellExactlyAt(midHop), 0) << "the pawn should be between two cells";

    AppController::_isDialogue = true;
    steps(30);
    EXPECT_EQ(red.node()->position(), midHop);
    // The walk is held, not cancelled: CanMove stays set, and closing the dialog lets the pawn
    // finish the rest of its hop to 4 and then go on to 5.
    EXPECT_TRUE(red.CanMove);

    AppController::_isDialogue = false;
    EXPECT_THAT(walkToTheEnd(red), ElementsAre(4, 5));
}

TEST_F(CoinTest, ACapturedPawnFliesBackToItsYardPlaceInAQuarterSecond) {
    // The flight takes the same time in both rounds: an open dialog holds a walk but not a pawn on
    // its way home.
    for (bool dialogOpen : {false, true}) {
        SCOPED_TRACE(dialogOpen ? "dialog open" : "no dialog");
        freshProcess();
        loadBoard();
        Coin& blue = pawn("BlueCoin0");
        const platform::Vec3 yard = blue.InitialPosition;
        // InitialPosition is a local position, so it is compared with localPosition, although
        // standOn places the pawn in world space.
        ASSERT_EQ(yard, blue.node()->localPosition());
        standOn(blue, 5);
        AppController::_isDialogue = dialogOpen;

        blue.ResetToHome();
        EXPECT_EQ(blue.CurrentTilePosition, -1);
        EXPECT_TRUE(AppController::isCoinKilled);
        EXPECT_EQ(blue.node()->localScale(), (platform::Vec3{2, 2, 2}));
        EXPECT_THAT(soundsStarted(), ElementsAre("capture"));

        // Frames of 1/8 s: the flight has used its quarter second after two of them.
        steps(2, 0.125f);
        // Two frames add up to exactly 0.25 s, yet the pawn is still in flight. The third frame
        // puts it exactly on its yard place and clears the flag.
        EXPECT_TRUE(blue.IsResetHomeFound);
        EXPECT_NE(blue.node()->localPosition(), yard);
        steps(1, 0.125f);
        EXPECT_FALSE(blue.IsResetHomeFound);
        EXPECT_EQ(blue.node()->localPosition(), yard);
        // The capture set the scale to 2, and it is still shrinking when the pawn lands, so only a
        // range can be checked here.
        const platform::Vec3 scale = blue.node()->localScale();
        EXPECT_GT(scale.x, 1.0f);
        EXPECT_LT(scale.x, 2.0f);
    }
}

TEST_F(CoinTest, TheCaptureSoundIsSilentWithTheMusicSwitchedOff) {
    // The switch is set before the load because the pawn's audio source is expected to be muted by
    // the end of the first frame.
    AppController::isMusic = false;
    loadBoard();
    Coin& blue = pawn("BlueCoin0");
    EXPECT_TRUE(blue.node()->get<platform::AudioSource>()->mute);
    standOn(blue, 5);
    blue.ResetToHome();
    EXPECT_THAT(soundsStarted(), IsEmpty());
}

TEST_F(CoinTest, ReachingTheFinalCellCelebratesAndEndsTaps) {
    loadBoard();
    CoinStatics::CurrentTurn = PawnType::Red;
    Coin& red = pawn("RedCoin0");
    standOn(red, 10);
    red.isOnFinalPath = true;
    red.Movement(1);
    walkToTheEnd(red);

    EXPECT_FALSE(red.node()->get<platform::Collider2D>()->enabled());
    // The copy has the same name as its template, so the fireworks are counted among the active
    // roots instead of being looked up by path.
    const auto fireworks = [this] {
        int shown = 0;
        for (platform::Node* root : engine_->roots())
            if (root->name() == "FireWorks" && root->activeSelf()) ++shown;
        return shown;
    };
    EXPECT_EQ(fireworks(), 1);
    runFor(1.25f);  // past 1.2 s: the copy is gone
    EXPECT_EQ(fireworks(), 0);

    // The template is switched on by hand so that its own later switch-off, about 1.55 s after the
    // arrival, can be seen.
    node("FireWorks")->setActive(true);
    runFor(0.3f);  // past 1.5 s: the template is switched off
    EXPECT_FALSE(node("FireWorks")->activeSelf());
}

TEST_F(CoinTest, RemovingABlockerFreesItsSlotAndBothLinks) {
    loadBoard();
    Coin& mover = pawn("RedCoin0");
    Coin& partner = pawn("RedCoin1");
    standOn(mover, 5);
    standOn(partner, 5);
    board().RedBlockCheck(mover.node());
    ASSERT_EQ(blockedIndexes()[0], 5);

    // Removal is called on the partner, not on the pawn that formed the blockade, to show that
    // either side can dissolve it for both.
    partner.RemoveBlocker();
    EXPECT_EQ(blockedIndexes()[0], 0);
    EXPECT_FALSE(mover.isPathBlocker);
    EXPECT_FALSE(partner.isPathBlocker);
    EXPECT_FALSE(mover.otherPathBlocker);
    EXPECT_FALSE(partner.otherPathBlocker);
    // Red's blockades are registered without a log line, so this is the only one.
    EXPECT_THAT(platform::Log::takeCapturedLines(), ElementsAre("Clearing Path"));

    partner.RemoveBlocker();  // no longer a blocker: nothing happens
    EXPECT_THAT(platform::Log::takeCapturedLines(), IsEmpty());
}

TEST_F(CoinTest, ABlockadeCapturedOnItsCellLeavesTheTableClean) {
    loadBoard();
    Coin& first = pawn("BlueCoin0");
    Coin& second = pawn("BlueCoin1");
    Coin& capturer = pawn("RedCoin0");
    standOn(first, 5);
    standOn(second, 5);
    blockedIndexes()[0] = 3;  // another blockade, registered earlier, keeps its slot
    board().BlueBlockCheck(second.node());
    // Slot 0 is taken, so the pair goes into slot 1. The capture then has to free that slot and no
    // other.
    ASSERT_EQ(blockedIndexes()[1], 5);
    standOn(capturer, 5);
    CoinStatics::CurrentTurn = PawnType::Red;
    platform::Log::takeCapturedLines();

    board().BlueValues(capturer.node());

    EXPECT_EQ(blockedIndexes()[0], 3);
    EXPECT_EQ(blockedIndexes()[1], 0);
    for (const Coin* victim : {&first, &second}) {
        EXPECT_EQ(victim->CurrentTilePosition, -1);
        EXPECT_FALSE(victim->isPathBlocker);
        EXPECT_FALSE(victim->otherPathBlocker);
        // 0 is also the index of a real slot, so it shows no blockade only together with the
        // cleared flag and link above.
        EXPECT_EQ(victim->blockedPathIndex, 0);
    }
    // A capture frees the slot without the line that RemoveBlocker writes.
    EXPECT_THAT(platform::Log::takeCapturedLines(), Not(Contains("Clearing Path")));
}

// --- taps and die buttons ---

TEST_F(CoinTest, AnEligiblePawnInItsYardLeavesAtTheFirstTap) {
    loadBoard();
    Coin& red = pawn("RedCoin1");
    // The pawn carries a blocker flag and a slot but no partner link, so clearing them must also
    // work without a partner.
    red.TakeInput = true;
    red.isPathBlocker = true;  // left over from a blockade it belonged to before a capture
    red.blockedPathIndex = 2;
    blockedIndexes()[2] = 9;
    pawn("RedCoin3").TakeInput = true;
    AppController::DiceRandomNumber = 5;
    AppController::DiceRandomNUmber2 = 2;

    tap(*red.node());
    EXPECT_EQ(red.CurrentTilePosition, 2);
    EXPECT_EQ(AppController::DiceRandomNumber, 0);
    EXPECT_FALSE(red.node()->child(0)->activeSelf()) << "no popup for a yard pawn";
    EXPECT_FALSE(pawn("RedCoin3").TakeInput) << "the selection phase is over for every pawn";
    EXPECT_FALSE(red.isPathBlocker);
    EXPECT_EQ(blockedIndexes()[2], 0);
}

TEST_F(CoinTest, TapsOpenAndCloseThePopupWithOnlyTheEligibleDieShown) {
    loadBoard();
    Coin& red = pawn("RedCoin0");
    standOn(red, 3);
    // TakeInput2 makes the pawn eligible for the second die only; TakeInput would stand for the
    // first.
    red.TakeInput2 = true;
    Coin& other = pawn("RedCoin1");
    // Another pawn is made to blink so that the tap has a cue to stop.
    other.SelfBlink();
    AppController::DiceRandomNumber = 6;
    AppController::DiceRandomNUmber2 = 2;
    // The dice are reached by child order: the popup is the pawn's first child, die one and die
    // two are the popup's first two, and each die's text is its own first child.
    platform::Node& popup = *red.node()->child(0);
    platform::Node& dieOne = *popup.child(0);
    platform::Node& dieTwo = *popup.child(1);

    tap(*red.node());
    ASSERT_TRUE(popup.activeSelf());
    EXPECT_FALSE(other.node()->get<platform::Animator>()->enabled()) << "the other cues stop";
    EXPECT_FALSE(dieOne.get<platform::UiButton>()->interactable);
    EXPECT_FALSE(dieOne.child(0)->get<platform::UiText>()->enabled());
    EXPECT_EQ(dieOne.child(0)->get<platform::UiText>()->text, "6");
    EXPECT_TRUE(dieTwo.get<platform::UiButton>()->interactable);
    EXPECT_TRUE(dieTwo.child(0)->get<platform::UiText>()->enabled());
    EXPECT_EQ(dieTwo.child(0)->get<platform::UiText>()->text, "2");
    EXPECT_FALSE(dieTwo.get<platform::UiImage>()->enabled());

    // Opening or closing the popup does not use up the eligibility, so a third tap opens it again.
    tap(*red.node());
    EXPECT_FALSE(popup.activeSelf());
    tap(*red.node());
    EXPECT_TRUE(popup.activeSelf());

    // A button that is not interactable refuses the press and starts no walk. The second one
    // spends its die, closes the popup and walks the two cells it showed.
    EXPECT_FALSE(engine_->pressButton(&dieOne));
    EXPECT_FALSE(red.CanMove);
    EXPECT_TRUE(engine_->pressButton(&dieTwo));
    EXPECT_TRUE(red.CanMove);
    EXPECT_EQ(AppController::DiceRandomNUmber2, 0);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_THAT(walkToTheEnd(red), ElementsAre(4, 5));
}

TEST_F(CoinTest, TapsDoNothingForIneligiblePawnsOrWhileADialogIsOpen) {
    loadBoard();
    Coin& red = pawn("RedCoin0");
    // The pawn is tapped first without eligibility and then with it while a dialog is open, so
    // each condition is seen to block the tap by itself.
    standOn(red, 3);
    tap(*red.node());
    EXPECT_FALSE(red.node()->child(0)->activeSelf());

    red.TakeInput = true;
    AppController::_isDialogue = true;
    tap(*red.node());
    EXPECT_FALSE(red.node()->child(0)->activeSelf());
}

TEST_F(CoinTest, ADieButtonMovesByItsDieAndDissolvesTheBlockadeFirst) {
    loadBoard();
    Coin& red = pawn("RedCoin0");
    Coin& partner = pawn("RedCoin1");
    standOn(red, 3);
    standOn(partner, 3);
    board().RedBlockCheck(red.node());
    red.TakeInput = true;
    AppController::DiceRandomNumber = 4;

    // The handler is called directly, without the popup. By the time it returns, the blockade is
    // gone, the die is 0 and the selection is over, yet the walk still covers all 4 steps the die
    // showed.
    red.DiceInput1();
    EXPECT_FALSE(red.isPathBlocker);
    EXPECT_FALSE(partner.isPathBlocker);
    EXPECT_EQ(blockedIndexes()[0], 0);
    EXPECT_EQ(AppController::DiceRandomNumber, 0);
    EXPECT_FALSE(red.TakeInput);
    EXPECT_THAT(walkToTheEnd(red), ElementsAre(4, 5, 6, 7));
}

}  // namespace
}  // namespace game::test

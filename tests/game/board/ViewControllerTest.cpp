#include "game/board/ViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/board/BoardTest.h"
#include "platform/components/Animator.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"

namespace game::test {
namespace {

using platform::Vec3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using ViewControllerTest = BoardTest;

std::string spriteOf(const platform::Node& n) {
    // A node without a renderer or sprite gives an empty name, so a wrong node fails the
    // comparison instead of stopping the test run.
    const auto* renderer = n.get<platform::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->name : "";
}

// The lines are compared whole, so the leading space and the 57 plus signs are part of what is
// expected.
const std::string kVerticalLine = " on very same position calling verticallyyy " + std::string(57, '+');
const std::string kHorizontalLine = " on very same position calling horizontallyyy " + std::string(57, '+');

// --- board set-up ---

TEST_F(ViewControllerTest, SetUpDressesTheBoardForTheChosenSeatsAndStyles) {
    UserSelectionStatics::RedPlayerState = PlayerState::Cpu;
    UserSelectionStatics::YellowPlayerState = PlayerState::None;
    LevelSelectionStatics::boardID = 1;
    LevelSelectionStatics::tokenID = 1;
    LevelSelectionStatics::diceID = 1;
    AppController::ShowSafeCell = false;
    AppController::NumOfCoins = 4;
    loadBoard();

    EXPECT_EQ(spriteOf(*node("Board")), "board/wood");
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        SCOPED_TRACE(n);
        EXPECT_FALSE(node("Board/RedCoin" + n)->get<platform::Collider2D>()->enabled())
            << "CPU pawns take no taps";
        EXPECT_EQ(spriteOf(*node("Board/RedCoin" + n)), "pawn/red-gem");
        EXPECT_TRUE(node("Board/BlueCoin" + n)->get<platform::Collider2D>()->enabled());
        EXPECT_EQ(spriteOf(*node("Board/BlueCoin" + n)), "pawn/blue-gem");
        EXPECT_EQ(spriteOf(*node("Board/YellowCoin" + n)), "pawn/yellow-classic")
            << "empty seats keep their look";
    }
    for (const char* marker : {"Board/SafeCells/Safe2", "Board/SafeCells/Safe6"})
        EXPECT_FALSE(node(marker)->get<platform::SpriteRenderer>()->enabled());
    EXPECT_EQ(spriteOf(*node("Dice/Red1")), "dice/gray-1");
    EXPECT_EQ(spriteOf(*node("Dice/Red2")), "dice/gray-2");
    EXPECT_EQ(spriteOf(*node("Dice/Blue2")), "dice/gray-2");
}

TEST_F(ViewControllerTest, TheMatchPlaysTheChosenPawnCountAndLeavesTheOthersOffTheTable) {
    struct Case {
        int chosen, played;
    };
    for (const Case c : {Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{0, 4}, Case{7, 4}}) {
        SCOPED_TRACE(c.chosen);
        AppController::NumOfCoins = c.chosen;
        loadBoard();
        EXPECT_EQ(AppController::NumOfCoins, c.played);
        for (const char* colour : {"Red", "Blue"})
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(node("Board/" + std::string(colour) + "Coin" + std::to_string(i))->activeSelf(), i < c.played)
                    << colour << i;
    }
}

TEST_F(ViewControllerTest, AnUnknownDiceStyleLeavesTheDiceAsTheSceneHasThem) {
    LevelSelectionStatics::diceID = 3;
    loadBoard();
    // Red2 would end in 2 after being dressed, as in the test above, so white-1 shows that the
    // scene's own sprite was left in place.
    EXPECT_EQ(spriteOf(*node("Dice/Red2")), "dice/white-1");
    EXPECT_TRUE(node("Board/SafeCells/Safe2")->get<platform::SpriteRenderer>()->enabled());
}

// --- stacking ---

TEST_F(ViewControllerTest, PawnsSharingACellAreSpreadInListOrderWithOffsetsThatAddUp) {
    struct Case {
        const char* name;
        int cell;
        std::vector<const char*> arrivals;                   // in order; each runs the stacking
        std::vector<std::pair<const char*, float>> offsets;  // pawn -> total shift after the last arrival
        bool vertical;
    };
    const Case cases[] = {
        {"two on a vertical cell",
         3,
         {"RedCoin0", "GreenCoin0"},
         {{"GreenCoin0", 0}, {"RedCoin0", 0.15f}},
         true},
        {"two on a horizontal cell",
         7,
         {"RedCoin0", "BlueCoin2"},
         {{"BlueCoin2", 0}, {"RedCoin0", 0.15f}},
         false},
        // Listed as BlueCoin0, GreenCoin0 (index 0), RedCoin1 (index 1): RedCoin1 came first but is
        // placed last, and its second shift comes on top of its first.
        {"three on a horizontal cell",
         7,
         {"RedCoin1", "GreenCoin0", "BlueCoin0"},
         {{"BlueCoin0", 0}, {"GreenCoin0", 0.15f}, {"RedCoin1", 0.45f}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProcess();
        loadBoard();
        // Each pawn is placed and stacked before the next one arrives, because shifts are added to
        // where a pawn already stands. RedCoin1 gets 0.15 when GreenCoin0 arrives and 0.30, as the
        // second in the list, when BlueCoin0 arrives, which makes 0.45.
        for (const char* name : c.arrivals) {
            standOn(pawn(name), c.cell);
            board().CheckPawnsAtSamePos(pawn(name).node());
        }
        const Vec3 centre = tile(c.cell).position();
        for (const auto& [name, shift] : c.offsets) {
            SCOPED_TRACE(name);
            const Vec3 at = pawn(name).node()->position();
            // A vertical cell spreads its pawns downwards along y and a horizontal one to the left
            // along x; the other axis must stay on the centre.
            EXPECT_FLOAT_EQ(at.x, centre.x - (c.vertical ? 0 : shift));
            EXPECT_FLOAT_EQ(at.y, centre.y - (c.vertical ? shift : 0));
        }
        const auto lines = platform::Log::takeCapturedLines();
        EXPECT_TRUE(logged(lines, c.vertical ? kVerticalLine : kHorizontalLine));
    }
}

TEST_F(ViewControllerTest, ALoneArrivalMovesNothingAndLogsNothing) {
    loadBoard();
    standOn(pawn("RedCoin0"), 5);
    board().CheckPawnsAtSamePos(pawn("RedCoin0").node());
    // The position must match the tile exactly, so even a tiny shift would fail here.
    EXPECT_EQ(pawn("RedCoin0").node()->position(), tile(5).position());
    EXPECT_THAT(platform::Log::takeCapturedLines(), IsEmpty());
}

TEST_F(ViewControllerTest, PawnsReachingHomeTakeTheirColoursHomeStackPlaces) {
    loadBoard();
    // This flag makes the stacking use the home stack places instead of the small offsets. It is
    // set by hand because the pawns are placed on 11 and never walk there.
    AppController::isReachedHome = true;
    for (const char* name : {"RedCoin0", "RedCoin1", "RedCoin3"}) standOn(pawn(name), 11);
    board().CheckPawnsAtSamePos(pawn("RedCoin3").node());

    // The arriving pawn stays on the cell. The two already there move to the stack in order,
    // RedCoin0 to the first place and RedCoin1 to the second, and the one checked for size has
    // shrunk to 0.7.
    EXPECT_EQ(pawn("RedCoin3").node()->position(), tile(11).position());
    EXPECT_EQ(pawn("RedCoin0").node()->position(), node("HomeStack/Red1")->position());
    EXPECT_EQ(pawn("RedCoin0").node()->localScale(), (Vec3{0.7f, 0.7f, 1}));
    EXPECT_EQ(pawn("RedCoin1").node()->position(), node("HomeStack/Red2")->position());
}

TEST_F(ViewControllerTest, HomeStackPlacesAreOnlyForTheColoursOfThatOrientation) {
    loadBoard();
    AppController::isReachedHome = true;
    // Cell 3 is vertical: Red and Yellow have places for it, Green does not.
    standOn(pawn("RedCoin0"), 3);
    standOn(pawn("GreenCoin0"), 3);
    board().CheckPawnsAtSamePos(pawn("RedCoin0").node());
    // Even with the home flag set, Green stays on the tile's centre, and the line for a vertical
    // cell is still written.
    EXPECT_EQ(pawn("GreenCoin0").node()->position(), tile(3).position());
    EXPECT_TRUE(logged(platform::Log::takeCapturedLines(), kVerticalLine));
}

// --- blockades ---

TEST_F(ViewControllerTest, APairRegistersItsBlockadeInTheFirstFreeSlot) {
    loadBoard();
    // Both -1 and 0 count as free, so the search passes the 7 and stops at index 1, although later
    // slots are free as well.
    blockedIndexes() = {7, -1, 0, 0};
    Coin& mover = pawn("YellowCoin2");
    Coin& partner = pawn("YellowCoin0");
    standOn(partner, 5);
    standOn(mover, 5);
    board().YellowBlockCheck(mover.node());

    EXPECT_THAT(blockedIndexes(), ElementsAre(7, 5, 0, 0));
    EXPECT_TRUE(mover.isPathBlocker);
    EXPECT_TRUE(partner.isPathBlocker);
    // The link runs both ways and both pawns store the same slot, which lets either of them
    // dissolve the blockade later.
    EXPECT_EQ(mover.otherPathBlocker.get(), partner.node());
    EXPECT_EQ(partner.otherPathBlocker.get(), mover.node());
    EXPECT_EQ(mover.blockedPathIndex, 1);
    EXPECT_EQ(partner.blockedPathIndex, 1);
    EXPECT_THAT(platform::Log::takeCapturedLines(), ElementsAre(" Yellow Path Blocked"));
}

TEST_F(ViewControllerTest, EachPartnerOnTheCellTakesASlotAsLongAsSlotsRemain) {
    struct Case {
        const char* name;
        std::vector<int> before;
        std::vector<int> after;
        const char* moverLinkedTo;  // null: no blockade registered
    };
    // RedCoin0 and RedCoin1 stand on 5; RedCoin2 arrives.
    const Case cases[] = {
        {"free table", {0, 0, 0, 0}, {5, 5, 0, 0}, "RedCoin1"},
        {"one slot left", {9, 9, 9, 0}, {9, 9, 9, 5}, "RedCoin0"},
        {"full table", {9, 9, 9, 9}, {9, 9, 9, 9}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProcess();
        loadBoard();
        blockedIndexes() = c.before;
        for (const char* name : {"RedCoin0", "RedCoin1", "RedCoin2"}) standOn(pawn(name), 5);
        Coin& mover = pawn("RedCoin2");
        board().RedBlockCheck(mover.node());
        EXPECT_THAT(blockedIndexes(), ElementsAreArray(c.after));
        EXPECT_EQ(mover.isPathBlocker, c.moverLinkedTo != nullptr);
        if (c.moverLinkedTo) {
            EXPECT_EQ(mover.otherPathBlocker.get(), pawn(c.moverLinkedTo).node());
        } else {
            EXPECT_FALSE(mover.otherPathBlocker);
        }
        EXPECT_THAT(platform::Log::takeCapturedLines(), IsEmpty()) << "Red's blockades are not logged";
    }
}

TEST_F(ViewControllerTest, PawnsInTheirYardFormNoBlockade) {
    loadBoard();
    // All of Green's pawns are still in the yard, so being there together must not count as
    // sharing a cell.
    board().GreenBlockCheck(pawn("GreenCoin1").node());
    EXPECT_THAT(blockedIndexes(), ElementsAre(0, 0, 0, 0));
    EXPECT_FALSE(pawn("GreenCoin1").isPathBlocker);
}

// --- capture ---

TEST_F(ViewControllerTest, OpponentsAreCapturedOnlyOutsideTheSafeCells) {
    struct Case {
        const char* name;
        int cell;
        std::vector<const char*> victims;
        bool captured;
    };
    // Cells 5 and 7 are open, and 6 is one of the two safe cells. The pair on 7 is never
    // registered as a blockade, and one call still captures both of its pawns.
    const Case cases[] = {
        {"single opponent", 5, {"BlueCoin0"}, true},
        {"a pair of one colour", 7, {"BlueCoin0", "BlueCoin3"}, true},
        {"safe cell", 6, {"BlueCoin0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProcess();
        loadBoard();
        CoinStatics::CurrentTurn = PawnType::Red;
        Coin& mover = pawn("RedCoin0");
        standOn(mover, c.cell);
        for (const char* v : c.victims) standOn(pawn(v), c.cell);
        standOn(pawn("GreenCoin0"), c.cell);  // not the colour being checked

        // Only Blue is checked by this call, so the Green pawn on the same cell has to stay where
        // it is.
        board().BlueValues(mover.node());
        for (const char* v : c.victims) {
            EXPECT_EQ(pawn(v).CurrentTilePosition, c.captured ? -1 : c.cell) << v;
            // No frame has run yet, so a captured pawn already has position -1 but its flight home
            // is only marked as started.
            EXPECT_EQ(pawn(v).IsResetHomeFound, c.captured) << v;
        }
        EXPECT_EQ(pawn("GreenCoin0").CurrentTilePosition, c.cell);
        EXPECT_EQ(AppController::isCoinKilled, c.captured);
        // The kill is credited to all four pawns of the colour whose turn it is, not just to the
        // one that landed. The captured colour gets no credit.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pawn("RedCoin" + std::to_string(i)).hasKilledOpponent, c.captured);
        EXPECT_FALSE(pawn("BlueCoin1").hasKilledOpponent);
    }
}

// --- the CPU's landing tests ---

TEST_F(ViewControllerTest, LandingTestsSeeOpponentsOutsideTheSafeCells) {
    loadBoard();
    standOn(pawn("GreenCoin2"), 5);
    standOn(pawn("GreenCoin3"), 6);
    standOn(pawn("YellowCoin0"), 7);
    // Each test looks at one colour only. Cell 7 holds just a Yellow pawn, so Green's answer is no
    // and Yellow's is yes; cell 5 holds just a Green one, so Red's answer is no.
    ViewController& vc = board();
    EXPECT_TRUE(vc.GreenValuesAi(5));
    EXPECT_FALSE(vc.GreenValuesAi(6)) << "safe cell";
    EXPECT_FALSE(vc.GreenValuesAi(7));
    EXPECT_TRUE(vc.YellowValuesAi(7));
    EXPECT_FALSE(vc.RedValuesAi(5));
}

// --- the end of the selection phase ---

TEST_F(ViewControllerTest, TheSelectionResetStopsEverythingAndRestoresScaleOne) {
    loadBoard();
    // One pawn of each colour is used, so a reset that skipped a colour would be noticed.
    const char* names[] = {"RedCoin0", "YellowCoin3", "BlueCoin1", "GreenCoin2"};
    // Puts a pawn into the full selection state: eligible for both dice, blinking, popup open, and
    // shrunk so that a change of scale can be seen.
    auto select = [this](Coin& c) {
        c.TakeInput = c.TakeInput2 = true;
        c.SelfBlink();
        c.node()->child(0)->setActive(true);
        c.node()->setLocalScale({0.7f, 0.7f, 1});  // as in a home stack
    };
    for (const char* n : names) select(pawn(n));

    // This call ends only what can be seen, the blinking and the popups. Eligibility and scale are
    // kept, because a die still has to be chosen for the tapped pawn.
    board().AnimationStoper();
    for (const char* n : names) {
        SCOPED_TRACE(n);
        Coin& c = pawn(n);
        EXPECT_FALSE(c.node()->get<platform::Animator>()->enabled());
        EXPECT_FALSE(c.node()->child(0)->activeSelf());
        EXPECT_TRUE(c.TakeInput && c.TakeInput2) << "the tapped pawn can still move";
        EXPECT_EQ(c.node()->localScale(), (Vec3{0.7f, 0.7f, 1}));
    }

    // The first call has switched off the blinking and closed the popups, so the pawns are
    // selected again; otherwise those checks would pass without the second call doing anything.
    for (const char* n : names) select(pawn(n));
    board().AnimationAndInputOff();
    for (const char* n : names) {
        SCOPED_TRACE(n);
        Coin& c = pawn(n);
        EXPECT_FALSE(c.node()->get<platform::Animator>()->enabled());
        EXPECT_FALSE(c.node()->child(0)->activeSelf());
        // The full reset also takes away eligibility for both dice and brings the scale back to 1,
        // even for a pawn shrunk as in a home stack.
        EXPECT_FALSE(c.TakeInput || c.TakeInput2);
        EXPECT_EQ(c.node()->localScale(), (Vec3{1, 1, 1}));
    }
}

}  // namespace
}  // namespace game::test

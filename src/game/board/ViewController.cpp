/*
 * Dresses the board once at start, then serves the calls that follow a pawn's move: spreading
 * stacks, linking blockades, sending captured pawns home and ending the selection phase. The
 * methods named after a colour only pass that colour on to blockCheck, capture or landsOn. Those
 * read each pawn's cell from CurrentTilePosition on its Coin, so that value must be up to date
 * before they are called. For blockades and captures the rules core decides on plain arrays of
 * cells, and the code here carries its answer back to the pawns by index.
 */
#include "game/board/ViewController.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/board/Coin.h"
#include "game/board/TilesUniqueId.h"
#include "game/rules/MatchCore.h"
#include "game/rules/Rules.h"
#include "game/turns/GameManager.h"
#include "platform/components/Animator.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {
namespace {

using platform::Node;
using platform::NodeRef;
using platform::SpriteRef;

// Pawns sharing a cell move apart by this much per place in the stack.
constexpr float kStackOffset = 0.15f;
constexpr platform::Vec3 kRestingScale{1, 1, 1};

/// Entry `index` of a picture array, or null when the index lies outside it.
const SpriteRef* pictureAt(const std::vector<SpriteRef>& pictures, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return nullptr;
    return &pictures[static_cast<std::size_t>(index)];
}

// A null picture leaves the node's present sprite alone, so an unknown style id keeps the look the
// scene came with.
void setSprite(const NodeRef& node, const SpriteRef* picture) {
    platform::SpriteRenderer* renderer = node ? node->get<platform::SpriteRenderer>() : nullptr;
    if (renderer && picture) renderer->sprite = *picture;
}

// An index past the end gives null, which lets callers run one index across colours whose arrays
// differ in length.
Coin* pawnAt(const std::vector<NodeRef>& pawns, std::size_t index) {
    return index < pawns.size() ? coinOn(pawns[index]) : nullptr;
}

// Red has no line; the null result makes blockCheck log nothing for it.
const char* blockadeLogLineOf(PawnType colour) {
    switch (colour) {
        case PawnType::Yellow:
            return " Yellow Path Blocked";
        case PawnType::Blue:
            return " blue Path Blocked";
        case PawnType::Green:
            return " Green Path Blocked";
        case PawnType::Red:
            break;
    }
    return nullptr;
}

// The popup is taken to be the pawn node's first child, so the order of children under a pawn
// matters.
void stopCueAndHidePopup(Coin& pawn) {
    Node& n = *pawn.node();
    if (auto* cue = n.get<platform::Animator>()) cue->setEnabled(false);
    if (Node* popup = n.child(0)) popup->setActive(false);
}

}  // namespace

// The strings are the names that fields and methods are described under, odd spellings included.
// When a member is renamed in the code, its string has to stay the same for whatever looks it up
// by name.
void ViewController::describe(platform::Describer<ViewController>& d) {
    d.field("boardObject", &ViewController::boardObject);
    d.field("boardItem", &ViewController::boardItem);
    d.field("redTokenItem", &ViewController::redTokenItem);
    d.field("yellowTokenItem", &ViewController::yellowTokenItem);
    d.field("blueTokenItem", &ViewController::blueTokenItem);
    d.field("greenTokenItem", &ViewController::greenTokenItem);
    d.field("whiteDice", &ViewController::whiteDice);
    d.field("grayDice", &ViewController::grayDice);
    d.field("goldenDice", &ViewController::goldenDice);
    d.field("redDices", &ViewController::redDices);
    d.field("yellowDices", &ViewController::yellowDices);
    d.field("blueDices", &ViewController::blueDices);
    d.field("greenDices", &ViewController::greenDices);
    d.field("safeCells", &ViewController::safeCells);
    d.field("RedCoins", &ViewController::RedCoins);
    d.field("YellowCoins", &ViewController::YellowCoins);
    d.field("BlueCoins", &ViewController::BlueCoins);
    d.field("GreenCoins", &ViewController::GreenCoins);
    d.field("SafePositions", &ViewController::SafePositions);
    d.field("verticalCoinsPosArr_Yellow", &ViewController::verticalCoinsPosArr_Yellow);
    d.field("verticalCoinsPosArr_Red", &ViewController::verticalCoinsPosArr_Red);
    d.field("HorizentalCoinsPosArr_Green", &ViewController::HorizentalCoinsPosArr_Green);
    d.field("HorizentalCoinsPosArr_Blue", &ViewController::HorizentalCoinsPosArr_Blue);

    d.method("CheckPawnsAtSamePos", &ViewController::CheckPawnsAtSamePos);
    d.method("RedBlockCheck", &ViewController::RedBlockCheck);
    d.method("YellowBlockCheck", &ViewController::YellowBlockCheck);
    d.method("BlueBlockCheck", &ViewController::BlueBlockCheck);
    d.method("GreenBlockCheck", &ViewController::GreenBlockCheck);
    d.method("RedValues", &ViewController::RedValues);
    d.method("YellowValues", &ViewController::YellowValues);
    d.method("BlueValues", &ViewController::BlueValues);
    d.method("GreenValues", &ViewController::GreenValues);
    d.method("SetValueForKilledOpponent", &ViewController::SetValueForKilledOpponent);
    d.method("AnimationAndInputOff", &ViewController::AnimationAndInputOff);
    d.method("AnimationStoper", &ViewController::AnimationStoper);
    d.method("GreenValuesAi", &ViewController::GreenValuesAi);
    d.method("YellowValuesAi", &ViewController::YellowValuesAi);
    d.method("RedValuesAi", &ViewController::RedValuesAi);
    d.method("BlueValuesAi", &ViewController::BlueValuesAi);
}

// The arrays are passed as green, yellow, red, blue, the same order as in tokensOf. Swapping two
// of them here would give one colour the pawns of another.
std::vector<NodeRef>& ViewController::coinsOf(PawnType colour) {
    return byColour(colour, GreenCoins, YellowCoins, RedCoins, BlueCoins);
}

const std::vector<SpriteRef>& ViewController::tokensOf(PawnType colour) const {
    return byColour(colour, greenTokenItem, yellowTokenItem, redTokenItem, blueTokenItem);
}

// The limit comes from the longest of the four arrays, so a shorter colour may be asked for an
// index it lacks; pawnAt answers null there.
std::size_t ViewController::pawnsInPlay() const {
    const std::size_t longest =
        std::max({RedCoins.size(), YellowCoins.size(), BlueCoins.size(), GreenCoins.size()});
    return rules::pawnsInPlay(longest);
}

// --- board set-up ---

void ViewController::start() {
    setSprite(boardObject, pictureAt(boardItem, LevelSelectionStatics::boardID));
    // The match plays the pawn count chosen on the set-up screen (the default if none was).
    AppController::NumOfCoins = rules::pawnCountFor(AppController::NumOfCoins);
    dressPawns();
    setAsidePawnsOutOfPlay();
    if (!AppController::ShowSafeCell) hideSafeCellMarkers();
    applyDiceStyle();
}

void ViewController::dressPawns() {
    for (std::size_t i = 0; i < pawnsInPlay(); ++i)
        for (PawnType colour : rules::kDressOrder) {
            // The seat decides two things below: an empty seat is skipped altogether, and a CPU
            // seat loses its tap area but still gets its token picture.
            const PlayerState seat = seatOf(colour);
            Coin* pawn = pawnAt(coinsOf(colour), i);
            if (!pawn || seat == PlayerState::None) continue;  // empty seats keep the scene's look
            Node& n = *pawn->node();
            // A human never moves the computer's pawns.
            if (auto* tapArea = n.get<platform::Collider2D>(); tapArea && seat == PlayerState::Cpu)
                tapArea->setEnabled(false);
            if (auto* renderer = n.get<platform::SpriteRenderer>()) {
                renderer->setEnabled(true);
                // A token id outside the colour's pictures keeps the old sprite, though the
                // renderer has been enabled by then.
                if (const SpriteRef* token = pictureAt(tokensOf(colour), LevelSelectionStatics::tokenID))
                    renderer->sprite = *token;
            }
        }
}

void ViewController::setAsidePawnsOutOfPlay() {
    // A smaller count leaves the last pawns of every colour off the table: they are not placed.
    for (PawnType colour : rules::kDressOrder) {
        const std::vector<NodeRef>& pawns = coinsOf(colour);
        // Starts where dressPawns stops: with four pawns per colour and two in play, pawns 0 and 1
        // are dressed and pawns 2 and 3 are deactivated.
        for (std::size_t i = pawnsInPlay(); i < pawns.size(); ++i)
            if (pawns[i]) pawns[i]->setActive(false);
    }
}

void ViewController::hideSafeCellMarkers() {
    // Only the markers go: a safe cell stays safe from capture.
    for (const NodeRef& marker : safeCells)
        if (auto* renderer = marker ? marker->get<platform::SpriteRenderer>() : nullptr)
            renderer->setEnabled(false);
}

void ViewController::applyDiceStyle() {
    // The position in this list is the dice id: 0 is white, 1 gray, 2 golden. Other ids return
    // below and leave the dice as they are, so a new style needs both an entry here and a higher
    // limit.
    const std::vector<SpriteRef>* styles[] = {&whiteDice, &grayDice, &goldenDice};
    const int style = LevelSelectionStatics::diceID;
    if (style < 0 || style > 2) return;
    const std::vector<SpriteRef>& pictures = *styles[style];
    // Picture j goes to die j of each colour; a colour with fewer than two dice is simply passed
    // over.
    for (int j = 0; j < 2; ++j)
        for (const std::vector<NodeRef>* dice : {&redDices, &yellowDices, &blueDices, &greenDices})
            if (static_cast<std::size_t>(j) < dice->size())
                setSprite((*dice)[static_cast<std::size_t>(j)], pictureAt(pictures, j));
}

// --- stacking ---

void ViewController::CheckPawnsAtSamePos(Node* pawnToBeCompared) {
    Coin* given = coinOn(pawnToBeCompared);
    if (!given) return;
    // Listed by pawn index, then colour: not in the order the pawns arrived.
    std::vector<Coin*> stack{given};
    for (std::size_t i = 0; i < pawnsInPlay(); ++i)
        for (PawnType colour : rules::kStackListOrder) {
            Coin* pawn = pawnAt(coinsOf(colour), i);
            if (pawn && pawn != given && pawn->CurrentTilePosition == given->CurrentTilePosition)
                stack.push_back(pawn);
        }
    // Place 0 is the given pawn, which stays where it is. With two others on its cell, they take
    // places 1 and 2 and, away from home, shift by 0.15 and 0.30.
    for (std::size_t place = 1; place < stack.size(); ++place) spreadStackMember(*stack[place], place);
}

// The tile under the pawn (`obj`) chooses the axis, and a pawn whose tile has no TilesUniqueId is
// not moved. Away from home the pawn shifts towards smaller y in a vertical cell and towards
// smaller x in any other. With isReachedHome set, it takes a prepared place instead.
void ViewController::spreadStackMember(Coin& pawn, std::size_t place) {
    const Node* tile = pawn.obj.get();
    const auto* cell = tile ? tile->get<TilesUniqueId>() : nullptr;
    if (!cell) return;
    Node& n = *pawn.node();
    const bool home = AppController::isReachedHome;
    // Offsets count from where the pawn stands now, so they add up over arrivals.
    const float offset = kStackOffset * static_cast<float>(place);
    if (cell->isVertical) {
        // With `home` set, only yellow and red pawns have prepared places in vertical cells; a
        // blue or green pawn there keeps its position. The horizontal branch mirrors this for blue
        // and green.
        if (home && pawn.PawnColor == PawnType::Yellow)
            takeHomeStackPlace(n, verticalCoinsPosArr_Yellow, place);
        else if (home && pawn.PawnColor == PawnType::Red)
            takeHomeStackPlace(n, verticalCoinsPosArr_Red, place);
        else if (!home)
            n.setPosition(n.position() - platform::Vec3{0, offset, 0});
        platform::Log::line(" on very same position calling verticallyyy " + std::string(57, '+'));
    } else {
        if (home && pawn.PawnColor == PawnType::Blue)
            takeHomeStackPlace(n, HorizentalCoinsPosArr_Blue, place);
        else if (home && pawn.PawnColor == PawnType::Green)
            takeHomeStackPlace(n, HorizentalCoinsPosArr_Green, place);
        else if (!home)
            n.setPosition(n.position() - platform::Vec3{offset, 0, 0});
        platform::Log::line(" on very same position calling horizontallyyy " + std::string(57, '+'));
    }
}

// Copies the spot's position and scale outright, so repeating the call does not add up as the
// offsets do. Places start at 1 in CheckPawnsAtSamePos, so entry 0 is not used by it, and a place
// past the end leaves the pawn untouched.
void ViewController::takeHomeStackPlace(Node& pawn, const std::vector<NodeRef>& places, std::size_t place) {
    const Node* spot = place < places.size() ? places[place].get() : nullptr;
    if (!spot) return;
    pawn.setPosition(spot->position());
    pawn.setLocalScale(spot->localScale());
}

// --- blockades ---

void ViewController::RedBlockCheck(Node* redObj) { blockCheck(PawnType::Red, redObj); }
void ViewController::YellowBlockCheck(Node* yellowObj) { blockCheck(PawnType::Yellow, yellowObj); }
void ViewController::BlueBlockCheck(Node* blueObj) { blockCheck(PawnType::Blue, blueObj); }
void ViewController::GreenBlockCheck(Node* greenObj) { blockCheck(PawnType::Green, greenObj); }

// Collects the cells of the colour's pawns, lets the rules core pair the moved pawn with partners,
// then writes each pairing into both Coins. Nothing happens if the mover has no Coin or the turn
// manager is not found.
void ViewController::blockCheck(PawnType colour, Node* mover) {
    Coin* moved = coinOn(mover);
    GameManager* manager = turnManager_.get();
    if (!moved || !manager) return;
    // The rules core forms the blockades on the table; the pawns take the links it found.
    const std::vector<NodeRef>& pawns = coinsOf(colour);
    // Entry p must stay pawn p, because the partner numbers that come back index `pawns`. A slot
    // without a Coin therefore keeps 0, the yard value, rather than being closed up.
    std::array<int, rules::kMaxPawns> cells{};
    // Stays -1 when the mover is not among this colour's pawns.
    int moverIndex = -1;
    for (std::size_t p = 0; p < pawns.size() && p < cells.size(); ++p)
        if (const Coin* pawn = coinOn(pawns[p])) {
            cells[p] = pawn->CurrentTilePosition;
            if (pawn == moved) moverIndex = static_cast<int>(p);
        }
    std::array<rules::FormedBlockade, rules::kMaxPawns> formed;
    // Bounds the view passed to the rules core, so a colour with fewer than kMaxPawns pawns does
    // not present its unused entries as pawns.
    const std::size_t count = std::min(pawns.size(), cells.size());
    const int n = rules::formBlockades({cells.data(), count}, moverIndex, moved->CurrentTilePosition,
                                       manager->blockedIndexes, formed);
    // Only the first n entries of `formed` hold results.
    for (int k = 0; k < n; ++k) {
        const rules::FormedBlockade& b = formed[static_cast<std::size_t>(k)];
        const NodeRef& partnerRef = pawns[static_cast<std::size_t>(b.partner)];
        Coin* partner = coinOn(partnerRef);
        // Flag, link and slot are set on both pawns together, so either one alone leads to its
        // partner and to the blocked slot. If more than one blockade is formed, the moved pawn
        // ends up with the link and slot of the last.
        moved->isPathBlocker = partner->isPathBlocker = true;
        moved->otherPathBlocker = partnerRef;
        partner->otherPathBlocker = mover->ref();
        moved->blockedPathIndex = partner->blockedPathIndex = b.slot;
        if (const char* line = blockadeLogLineOf(colour)) platform::Log::line(line);
    }
}

// --- capture ---

void ViewController::RedValues(Node* coinType) { capture(PawnType::Red, coinType); }
void ViewController::YellowValues(Node* coinType) { capture(PawnType::Yellow, coinType); }
void ViewController::BlueValues(Node* coinType) { capture(PawnType::Blue, coinType); }
void ViewController::GreenValues(Node* coinType) { capture(PawnType::Green, coinType); }

// Captures and landing tests on the board follow the SafePositions list, while the Hard CPU's
// scoring asks isSafeCell. A change to the safe cells has to reach both, or the CPU will weigh
// risks that differ from the captures played here.
bool ViewController::isSafe(int tileIndex) const {
    return std::find(SafePositions.begin(), SafePositions.end(), tileIndex) != SafePositions.end();
}

// `victimColour` is the colour that may be hit, not the colour that moved; `mover` only supplies
// the cell. One call deals with one colour, so a landing has to be checked once for each opposing
// colour.
void ViewController::capture(PawnType victimColour, Node* mover) {
    const Coin* moved = coinOn(mover);
    if (!moved) return;
    // The rules core names the captured pawns (the board's safe cells are safe); they fly home.
    const std::vector<NodeRef>& victims = coinsOf(victimColour);
    std::array<int, rules::kMaxPawns> cells{};
    const std::size_t count = std::min(victims.size(), cells.size());
    for (std::size_t p = 0; p < count; ++p)
        if (const Coin* victim = coinOn(victims[p])) cells[p] = victim->CurrentTilePosition;
    const int cell = moved->CurrentTilePosition;
    // The result is a bit mask in which bit p stands for victim p: a value of 5 (binary 101) sends
    // pawns 0 and 2 home. The mask is complete before the first ResetToHome, so resetting one pawn
    // cannot change the verdict on another.
    const unsigned captured = rules::capturedOn({cells.data(), count}, cell, isSafe(cell));
    for (std::size_t p = 0; p < count; ++p) {
        Coin* victim = coinOn(victims[p]);
        if (!victim || !(captured >> p & 1u)) continue;
        victim->ResetToHome();
        // Runs once per captured pawn; a repeat sets the same flags again and changes nothing
        // further.
        SetValueForKilledOpponent();
    }
}

// The flags go to the colour in Coin::CurrentTurn, not to a colour passed in. A capture must
// therefore be carried out before the turn moves on, or another colour would be credited with it.
void ViewController::SetValueForKilledOpponent() {
    for (const NodeRef& pawnRef : coinsOf(Coin::CurrentTurn))
        if (Coin* pawn = coinOn(pawnRef)) pawn->hasKilledOpponent = true;
}

// --- the CPU's landing tests ---

bool ViewController::GreenValuesAi(int number) { return landsOn(PawnType::Green, number); }
bool ViewController::YellowValuesAi(int number) { return landsOn(PawnType::Yellow, number); }
bool ViewController::RedValuesAi(int number) { return landsOn(PawnType::Red, number); }
bool ViewController::BlueValuesAi(int number) { return landsOn(PawnType::Blue, number); }

// Only looks and changes nothing, so the CPU can try out several moves with it. `number` is the
// tile index where the move would end, not a die value; a safe cell gives false whoever stands on
// it.
bool ViewController::landsOn(PawnType victimColour, int number) {
    if (isSafe(number)) return false;
    const std::vector<NodeRef>& pawns = coinsOf(victimColour);
    return std::any_of(pawns.begin(), pawns.end(), [number](const NodeRef& pawnRef) {
        const Coin* pawn = coinOn(pawnRef);
        return pawn && pawn->CurrentTilePosition == number;
    });
}

// --- end of the selection phase ---

void ViewController::AnimationAndInputOff() {
    for (std::size_t i = 0; i < RedCoins.size(); ++i)
        for (PawnType colour : rules::kSelectionEndOrder) {
            Coin* pawn = pawnAt(coinsOf(colour), i);
            if (!pawn) continue;
            stopCueAndHidePopup(*pawn);
            // Both flags are lowered along with the cue, so a pawn does not stay eligible once its
            // cue and popup are gone.
            pawn->TakeInput = pawn->TakeInput2 = false;
            // Comes after the cue has been disabled and puts the scale back to 1, whatever size
            // the pawn had at that moment.
            pawn->node()->setLocalScale(kRestingScale);
        }
}

// The lighter form of AnimationAndInputOff: TakeInput, TakeInput2 and the scale keep their values,
// so pawns that could be chosen before the call still can be.
void ViewController::AnimationStoper() {
    for (std::size_t i = 0; i < RedCoins.size(); ++i)
        for (PawnType colour : rules::kCueStopOrder)
            if (Coin* pawn = pawnAt(coinsOf(colour), i)) stopCueAndHidePopup(*pawn);
}

}  // namespace game

using game::ViewController;
DT_REGISTER_CLASS(ViewController);

#include "game/turns/GameManager.h"

#include <algorithm>
#include <string>

#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/rules/MatchCore.h"
#include "game/rules/Rules.h"
#include "game/state/MatchStats.h"
#include "game/turns/DiceAnimController.h"
#include "game/turns/MatchResume.h"
#include "platform/components/Animator.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace game {
namespace {

using platform::Node;
using platform::NodeRef;

constexpr int kPawnsPerColour = 4;
// Nothing to move: the players see the roll for a second before the turn passes.
constexpr float kNothingToMoveSeconds = 1.0f;
constexpr float kAfterMoveSeconds = 0.3f;

int& dieOne() { return AppController::DiceRandomNumber; }
int& dieTwo() { return AppController::DiceRandomNUmber2; }

/// The pawns that take part: the first NumOfCoins entries of a colour's array.
/// Calls `f` with each pawn of the array that takes part in the match (the first NumOfCoins).
template <class F>
void forEachTakingPart(const std::vector<NodeRef>& pawnArray, F&& f) {
    const std::size_t count = rules::pawnsInPlay(pawnArray.size());
    for (std::size_t p = 0; p < count; ++p)
        if (Coin* c = coinOn(pawnArray[p])) f(c);
}

std::vector<Coin*> takingPart(const std::vector<NodeRef>& pawnArray) {
    std::vector<Coin*> pawns;
    forEachTakingPart(pawnArray, [&pawns](Coin* c) { pawns.push_back(c); });
    return pawns;
}

/// The dice node of a colour by its scene name ("DiceRed" ...).
Node* diceNodeNamed(PawnType colour) {
    return platform::Engine::current().find(std::string("Dice") + colourName(colour));
}

void waitForTap(Node* dice) {
    if (auto* controller = dice ? dice->get<DiceAnimController>() : nullptr) controller->DiceInputClickEvent();
}

void startRollAnimation(Node* dice) {
    if (auto* roll = dice ? dice->get<platform::Animator>() : nullptr) roll->setTrigger("new");
}

void setActive(const NodeRef& n, bool active) {
    if (n) n->setActive(active);
}

bool hasAFlag(const Coin* pawn) { return pawn->TakeInput || pawn->TakeInput2; }

/// The capture pass judges a move by its index on the shared track, wrapped once.
int trackTarget(const Coin& pawn, int steps) {
    return rules::cpuTarget(pawn.CurrentTilePosition, steps, pawn.pawnMovementShiftMovement);
}

}  // namespace

void GameManager::describe(platform::Describer<GameManager>& d) {
    d.field("DiceRed", &GameManager::DiceRed);
    d.field("DiceYellow", &GameManager::DiceYellow);
    d.field("DiceBlue", &GameManager::DiceBlue);
    d.field("DiceGreen", &GameManager::DiceGreen);
    d.field("RedGlow", &GameManager::RedGlow);
    d.field("YellowGlow", &GameManager::YellowGlow);
    d.field("GreenGlow", &GameManager::GreenGlow);
    d.field("BlueGlow", &GameManager::BlueGlow);
    d.field("isGamePlay", &GameManager::isGamePlay);
    d.field("blockedIndexes", &GameManager::blockedIndexes);
    d.method("GameManagerStartGame", &GameManager::GameManagerStartGame);
    d.method("TurnInitialise", &GameManager::TurnInitialise);
    d.method("TurnUpdate", &GameManager::TurnUpdate);
    d.method("TurnFlowDiceRolled", &GameManager::TurnFlowDiceRolled);
    d.method("AfterMovementTurnCheck", &GameManager::AfterMovementTurnCheck);
    d.method("LoadScene", &GameManager::LoadScene);
}

// ------------------------------------------------------------------ set-up and scene changes

void GameManager::awake() {
    // findAny: while a scene is being created, nodes later in scene order are not switched on yet.
    // The fade belongs to the app around the match: it is reached by its message, "LoadLevel".
    Node* panel = platform::Engine::current().findAny("FadePanel");
    fadePanel = panel ? panel->ref() : NodeRef();
}

void GameManager::start() {
    if (!isGamePlay) return;
    pawnObjs.assign(kPawnsPerColour, NodeRef());
    // The capture switch is lowered as every match starts: the match keeps what it said.
    AppController::CaptureBeforeHome = AppController::MustKillAnOpponent;
    AppController::MustKillAnOpponent = false;
    if (resumeSavedMatch()) return;
    GameManagerStartGame();
}

void GameManager::onAppPause(bool paused) {
    if (paused && isGamePlay && !AppController::IsGameOver) resume::appPaused();
}

// ------------------------------------------------------------------ resuming a saved match

bool GameManager::resumeSavedMatch() {
    const std::optional<SavedMatch> saved = resume::takePending();
    if (!saved) return false;
    resume::restoreTable(*saved, *this);
    lockDiceOfSeatsNobodyTaps();
    for (PawnType colour : rules::kDiceDarkOrder) setActive(diceOf(colour), false);
    switchHighlightsTo(saved->turn);
    AppController::isDiceReadyToRoll = true;
    letSeatRoll(saved->turn);
    return true;
}

void GameManager::letSeatRoll(PawnType colour) {
    resume::atTurnBoundary(*this);
    if (seatOf(colour) == PlayerState::User) waitForTap(diceNodeNamed(colour));
    else rollForCpu(colour);
}

void GameManager::LoadScene(int level) {
    if (Node* panel = fadePanel.get()) panel->sendMessage("LoadLevel", level);
}

void GameManager::GameManagerStartGame() {
    MatchStats::reset();  // the result dialog shows this match only
    AppController::IsGameOver = false;
    AppController::isGreenCleared = AppController::isRedCleared = AppController::isYellowCleared =
        AppController::isBlueCleared = false;
    AppController::playersLeft = 0;
    TurnInitialise();
    AppController::isDiceReadyToRoll = true;
}

void GameManager::lockDiceOfSeatsNobodyTaps() {
    // Only a person rolls by tapping. A CPU seat's dice keep the ready flag raised during its whole
    // turn, so a tap on them would start a second roll over the CPU's: their collider goes off with
    // the empty seats' ones.
    for (PawnType colour : rules::kDiceLockOrder) {
        if (seatOf(colour) == PlayerState::User) continue;
        NodeRef& dice = diceOf(colour);
        if (auto* collider = dice ? dice->get<platform::Collider2D>() : nullptr) collider->setEnabled(false);
    }
}

void GameManager::TurnInitialise() {
    lockDiceOfSeatsNobodyTaps();
    CoinStatics::CurrentTurn = PawnType::Red;
    if (seatOf(PawnType::Red) != PlayerState::None) resume::atTurnBoundary(*this);
    switch (seatOf(PawnType::Red)) {
        case PlayerState::None:
            AppController::isDiceReadyToRoll = false;
            TurnUpdate();
            break;
        case PlayerState::Cpu: startRollAnimation(diceNodeNamed(PawnType::Red)); break;
        case PlayerState::User: waitForTap(diceNodeNamed(PawnType::Red)); break;
    }
}

// ------------------------------------------------------------------ passing the turn

void GameManager::TurnUpdate() {
    if (MoveHints* hints = hints_.get()) hints->HideAll();
    // A match always has a colour in play; should none be left, one lap round the table ends the
    // search instead of spinning forever.
    for (std::size_t visited = 0; visited < rules::kTurnOrder.size(); ++visited) {
        if (AppController::IsGameOver) return;
        AppController::sameDiceNumbers = false;
        AppController::isDiceReadyToRoll = true;
        for (PawnType colour : rules::kDiceDarkOrder) setActive(diceOf(colour), false);
        const PawnType colour = CoinStatics::CurrentTurn = rules::nextInTurn(CoinStatics::CurrentTurn);
        const PlayerState seat = seatOf(colour);
        if (seat == PlayerState::None || allPawnsHome(colour)) continue;
        switchHighlightsTo(colour);
        letSeatRoll(colour);
        return;
    }
}

platform::NodeRef& GameManager::diceOf(PawnType colour) {
    return byColour(colour, DiceGreen, DiceYellow, DiceRed, DiceBlue);
}

platform::NodeRef& GameManager::glowOf(PawnType colour) {
    return byColour(colour, GreenGlow, YellowGlow, RedGlow, BlueGlow);
}

void GameManager::switchHighlightsTo(PawnType colour) {
    // Only the colour just before in the rotation loses its highlight, even when seats were skipped.
    const PawnType before = rules::previousInTurn(colour);
    setActive(glowOf(colour), true);
    setActive(diceOf(colour), true);
    setActive(diceOf(before), false);
    setActive(glowOf(before), false);
}

bool GameManager::allPawnsHome(PawnType colour) {
    ViewController* b = board_.get();
    if (!b) return true;
    bool home = true;  // asked at every turn's end: no list is made for it
    forEachTakingPart(b->coinsOf(colour), [&home](const Coin* p) { home = home && p->CurrentTilePosition >= p->FinalPosition; });
    return home;
}

void GameManager::rollForCpu(PawnType colour) {
    Node* dice = diceNodeNamed(colour);
    if (!dice) return;
    dice->sendMessage("HandleChilds");
    startRollAnimation(dice);
}

// ------------------------------------------------------------------ roll evaluation

void GameManager::TurnFlowDiceRolled() {
    ViewController* b = board_.get();
    static const std::vector<NodeRef> noPawns;
    const std::vector<NodeRef>& pawnArray = b ? b->coinsOf(CoinStatics::CurrentTurn) : noPawns;
    const std::vector<Coin*> pawns = takingPart(pawnArray);
    const RollVerdict verdict = evaluateRoll(pawnArray, pawns);
    routeChoice(pawnArray, pawns, verdict);
}

rules::NoMoveReason GameManager::Refusals::reason() const {
    if (blockade) return rules::NoMoveReason::Blockade;
    if (tooFar) return rules::NoMoveReason::TooFar;
    return rules::NoMoveReason::NoPawnOut;
}

void GameManager::Refusals::note(rules::WalkCheck check) {
    blockade = blockade || check == rules::WalkCheck::Blockade;
    tooFar = tooFar || check == rules::WalkCheck::TooFar;
}

GameManager::RollVerdict GameManager::evaluateRoll(const std::vector<NodeRef>& pawnArray,
                                                   const std::vector<Coin*>& pawns) {
    const int d1 = dieOne(), d2 = dieTwo();
    Refusals refused;
    bool blockadeMove = false;
    if (d1 == d2) blockadeMove = offerBlockadeOnDouble(pawnArray, pawns, d1, d2);
    bool exit = false;
    if (d1 == rules::kExitValue || (d2 == rules::kExitValue && !blockadeMove))
        exit = offerExits(pawns, d1 == rules::kExitValue ? &Coin::TakeInput : &Coin::TakeInput2, refused);
    if (rules::diceAddUpToExit(d1, d2) && rules::diceSumBringsOut() && !exit && !blockadeMove)
        exit = offerExits(pawns, &Coin::TakeInput, refused);
    if (!exit && !blockadeMove) offerWalks(pawns, d1, d2, refused);
    return {std::any_of(pawns.begin(), pawns.end(), hasAFlag), refused.reason()};
}

bool GameManager::offerBlockadeOnDouble(const std::vector<NodeRef>& pawnArray, const std::vector<Coin*>& pawns,
                                        int d1, int d2) {
    AppController::sameDiceNumbers = true;
    for (const NodeRef& ref : pawnArray)
        if (Coin* c = coinOn(ref)) c->TakeInput = c->TakeInput2 = false;
    // A blockade member on its final cell, or too close to it, cannot walk the die: offering it
    // would leave the seat with a move that never starts, and the match would stand still.
    // The blockade's slot stays taken until one of its pawns really moves (its RemoveBlocker frees
    // it): freeing every movable blockade here, when at most one of them moves, would leave the
    // others standing outside the table, let a third pawn exit onto a blockaded start cell, and
    // leave slots behind that no pawn ever frees.
    bool offered = false;
    for (Coin* pawn : pawns) {
        if (!pawn->isPathBlocker) continue;
        if (walkCheck(*pawn, d1) == rules::WalkCheck::Free) offered = true;
        if (walkCheck(*pawn, d2) == rules::WalkCheck::Free) {
            pawn->TakeInput2 = true;
            offered = true;
        }
    }
    return offered;
}

bool GameManager::offerExits(const std::vector<Coin*>& pawns, bool Coin::*flag, Refusals& refused) {
    bool offered = false;
    for (Coin* pawn : pawns) {
        if (pawn->CurrentTilePosition > 0) continue;
        if (isHeldByBlockade(pawn->StartPosition)) {
            refused.blockade = true;
            continue;
        }
        pawn->*flag = true;
        offered = true;
    }
    return offered;
}

bool GameManager::isHeldByBlockade(int tileIndex) const {
    return tileIndex >= 1 && std::find(blockedIndexes.begin(), blockedIndexes.end(), tileIndex) != blockedIndexes.end();
}

void GameManager::offerWalks(const std::vector<Coin*>& pawns, int d1, int d2, Refusals& refused) {
    for (Coin* pawn : pawns) {
        const int at = pawn->CurrentTilePosition;
        if (at < 1 || at >= pawn->FinalPosition) continue;
        const rules::WalkCheck one = walkCheck(*pawn, d1), two = walkCheck(*pawn, d2);
        pawn->TakeInput = one == rules::WalkCheck::Free;
        pawn->TakeInput2 = two == rules::WalkCheck::Free;
        refused.note(one);
        refused.note(two);
    }
}

rules::WalkCheck GameManager::walkCheck(const Coin& pawn, int dieValue) const {
    return rules::checkWalk(pawn.indexPlan(), pawn.CurrentTilePosition, dieValue, blockedIndexes,
                            pawn.pawnMovementShiftMovement, rules::homeColumnOpen(pawn.hasKilledOpponent));
}

bool GameManager::isBlockedFor(const Coin& pawn, const rules::Walk& walk) const {
    // Every cell the pawn's own walk visits counts, across the end of the track and up to the turn
    // into its home column, whichever colour it is.
    return rules::reachesBlockade(walk.cells(), blockedIndexes, pawn.pawnMovementShiftMovement);
}

bool GameManager::FindBlockage(int cIndex, int shIndex, int diceValue) const {
    return rules::reachesBlockade(rules::walkOnTrack(cIndex, shIndex, diceValue).cells(), blockedIndexes, shIndex);
}

void GameManager::routeChoice(const std::vector<NodeRef>& pawnArray, const std::vector<Coin*>& pawns,
                              const RollVerdict& verdict) {
    if (!verdict.canMove) {
        // A person sees why for the second the roll stays on the table; the CPU needs no word.
        MoveHints* hints = seatOf(CoinStatics::CurrentTurn) == PlayerState::User ? hints_.get() : nullptr;
        if (hints) hints->show(CoinStatics::CurrentTurn, rules::noMoveText(verdict.whyNot));
        invoke("TurnUpdate", kNothingToMoveSeconds);
        return;
    }
    switch (seatOf(CoinStatics::CurrentTurn)) {
        case PlayerState::Cpu:
            pawnObjs = pawnArray;
            CreateAi(pawnArray);
            break;
        case PlayerState::User:
            for (Coin* pawn : pawns)
                if (hasAFlag(pawn)) pawn->node()->sendMessage("CoinClick");
            break;
        case PlayerState::None: break;
    }
}

// ------------------------------------------------------------------ after a move

void GameManager::AfterMovementTurnCheck(platform::Node* obj) {
    ++MatchStats::moves;
    if (ViewController* b = board_.get()) resolveArrival(*b, obj);
    // A capture or a homecoming is always consumed; with its switch off it earns nothing, and the
    // rest of the roll goes on as after any other move.
    if (AppController::isCoinKilled) {
        platform::Log::line("HasKilledCoin");
        AppController::isCoinKilled = false;
        if (rules::captureEarnsBonus()) {
            platform::Log::line(dieOne() == 0 ? "Dice Random Number first check" : "Dice RandOm Number 2 Check");
            grantBonus(rules::kCaptureBonus);
            return;
        }
    }
    if (AppController::isReachedHome) {
        AppController::isReachedHome = false;
        if (rules::homecomingEarnsBonus()) {
            grantBonus(rules::kHomeBonus);
            return;
        }
    }
    const bool oneDieLeft = (dieOne() == 0 && dieTwo() >= 1) || (dieTwo() == 0 && dieOne() >= 1);
    if (oneDieLeft) {
        invoke("TurnFlowDiceRolled", kAfterMoveSeconds);
        return;
    }
    if (!AppController::sameDiceNumbers || !rules::doubleRollsAgain()) {
        invoke("TurnUpdate", kAfterMoveSeconds);  // passing the turn lowers the double's flag
        return;
    }
    AppController::sameDiceNumbers = false;
    if (seatOf(CoinStatics::CurrentTurn) != PlayerState::None) resume::atTurnBoundary(*this);
    switch (seatOf(CoinStatics::CurrentTurn)) {
        case PlayerState::Cpu: rollForCpu(CoinStatics::CurrentTurn); break;
        case PlayerState::User: AppController::isDiceReadyToRoll = true; break;
        case PlayerState::None: break;
    }
}

void GameManager::resolveArrival(ViewController& b, platform::Node* obj) {
    const PawnType mover = CoinStatics::CurrentTurn;
    b.blockCheck(mover, obj);
    for (PawnType victim : rules::captureOrderAfter(mover)) b.capture(victim, obj);
}

void GameManager::grantBonus(int value) {
    // Every move spends its die before it ends, so one of the two is free for the bonus.
    (dieOne() == 0 ? dieOne() : dieTwo()) = value;
    invoke("TurnFlowDiceRolled", kAfterMoveSeconds);
}

// ------------------------------------------------------------------ the CPU seat

void GameManager::CreateAi(const std::vector<platform::NodeRef>& pawnObjects) {
    if (strengthOf(CoinStatics::CurrentTurn) != CpuStrength::Normal) return playByStrength(pawnObjects);
    std::vector<Coin*> candidates;
    for (const NodeRef& ref : pawnObjects)
        if (Coin* c = coinOn(ref); c && hasAFlag(c)) candidates.push_back(c);
    if (candidates.empty()) return;
    ViewController* b = board_.get();
    if (b && capturePass(*b, candidates)) return;
    if (homePass(candidates)) return;
    randomPass(candidates);
}

bool GameManager::capturePass(ViewController& b, const std::vector<Coin*>& candidates) {
    for (std::size_t place = 0; place < candidates.size(); ++place) {
        Coin& pawn = *candidates[place];
        if (pawn.CurrentTilePosition <= 0 || pawn.CurrentTilePosition >= pawn.FinalPosition) continue;
        const bool hitOne = pawn.TakeInput && landsOnOpponent(b, trackTarget(pawn, dieOne()));
        const bool hitTwo = pawn.TakeInput2 && landsOnOpponent(b, trackTarget(pawn, dieTwo()));
        if (!hitOne && !hitTwo) continue;
        moveWithDie(pawn, hitOne ? dieOne() : dieTwo(), nullptr, nullptr);
        platform::Log::line("break Killed PLayer" + std::to_string(place));
        return true;
    }
    return false;
}

bool GameManager::landsOnOpponent(ViewController& b, int target) {
    const auto victims = rules::cpuVictimOrderOf(CoinStatics::CurrentTurn);
    return std::any_of(victims.begin(), victims.end(), [&](PawnType victim) { return b.landsOn(victim, target); });
}

bool GameManager::homePass(const std::vector<Coin*>& candidates) {
    for (Coin* pawn : candidates) {
        if (comesHomeWith(*pawn, dieOne())) {
            moveWithDie(*pawn, dieOne(), nullptr, "Coming Home");
            return true;
        }
        if (comesHomeWith(*pawn, dieTwo())) {
            moveWithDie(*pawn, dieTwo(), "Coming Home2", nullptr);
            return true;
        }
    }
    return false;
}

bool GameManager::comesHomeWith(const Coin& pawn, int dieValue) const {
    // The index sum alone would send a pawn whose home column does not follow its last track cell
    // round the track instead (over any blockade there): the walk itself must end on the final cell.
    if (!rules::endsExactlyOn(pawn.CurrentTilePosition, dieValue, pawn.FinalPosition)) return false;
    if (!rules::homeColumnOpen(pawn.hasKilledOpponent)) return false;
    const rules::Walk walk = rules::walk(pawn.indexPlan(), pawn.CurrentTilePosition, dieValue);
    return walk.end() == pawn.FinalPosition && !isBlockedFor(pawn, walk);
}

void GameManager::moveWithDie(Coin& pawn, int& die, const char* lineBeforeClear, const char* lineAfterMove) {
    pawn.node()->sendMessage("RemoveBlocker");
    const int steps = die;
    if (lineBeforeClear) platform::Log::line(lineBeforeClear);
    die = 0;
    pawn.Movement(steps);
    if (lineAfterMove) platform::Log::line(lineAfterMove);
    endSelection();
}

void GameManager::endSelection() {
    if (ViewController* b = board_.get()) b->AnimationAndInputOff();
}

void GameManager::randomPass(const std::vector<Coin*>& candidates) {
    Coin& pawn = *candidates[static_cast<std::size_t>(platform::Random::range(0, static_cast<int>(candidates.size())))];
    if (pawn.CurrentTilePosition <= 0) {
        endSelection();
        pawn.node()->sendMessage("RemoveBlocker");
        pawn.NewPawnSpawned();
    } else if (pawn.TakeInput && pawn.TakeInput2) {
        playRandomDie(pawn, platform::Random::range(0, 2) == 1 ? dieTwo() : dieOne());
    } else if (pawn.TakeInput) {
        playRandomDie(pawn, dieOne());
    } else if (pawn.TakeInput2) {
        playRandomDie(pawn, dieTwo());
    }
}

namespace {

/// The one random source of the process, as the rules core asks for it.
struct OneRandomSource {
    int range(int lo, int hi) const { return platform::Random::range(lo, hi); }
};

/// The index of a pawn node in its colour's array, or -1.
std::int8_t indexIn(const std::vector<NodeRef>& pawns, const platform::Node* pawn) {
    for (std::size_t i = 0; i < pawns.size() && i < rules::kMaxPawns; ++i)
        if (pawn && pawns[i].get() == pawn) return static_cast<std::int8_t>(i);
    return -1;
}

}  // namespace

rules::Match GameManager::tableAsCore() {
    rules::Match m = rules::Match::fromMatchState(static_cast<int>(std::min<std::size_t>(blockedIndexes.size(), rules::kMaxBlockadeSlots)));
    std::copy_n(blockedIndexes.begin(), m.slotCount, m.blockades.begin());
    m.tableChanged();
    m.turn = CoinStatics::CurrentTurn;
    m.dice = {dieOne(), dieTwo()};
    m.sameDiceNumbers = AppController::sameDiceNumbers;
    m.playersLeft = AppController::playersLeft;
    m.phase = rules::Phase::Choose;
    ViewController* b = board_.get();
    if (!b) return m;
    for (PawnType colour : rules::kTurnOrder) {
        const std::size_t c = static_cast<std::size_t>(colour);
        m.cleared[c] = clearedFlagOf(colour);
        const std::vector<NodeRef>& pawns = b->coinsOf(colour);
        for (std::size_t p = 0; p < pawns.size() && p < rules::kMaxPawns; ++p) {
            const Coin* pawn = coinOn(pawns[p]);
            if (!pawn) continue;
            m.cell[c][p] = pawn->CurrentTilePosition;
            m.takeOne[c][p] = pawn->TakeInput;
            m.takeTwo[c][p] = pawn->TakeInput2;
            m.blocker[c][p] = pawn->isPathBlocker;
            m.slot[c][p] = static_cast<std::int8_t>(pawn->blockedPathIndex);
            m.partner[c][p] = indexIn(pawns, pawn->otherPathBlocker.get());
            m.hasCaptured[c] = m.hasCaptured[c] || pawn->hasKilledOpponent;
        }
    }
    return m;
}

void GameManager::playByStrength(const std::vector<platform::NodeRef>& pawnObjects) {
    const rules::Match table = tableAsCore();
    OneRandomSource random;
    const rules::Choice choice = rules::cpuChoice(table, random);
    if (!choice.valid() || static_cast<std::size_t>(choice.pawn.index) >= pawnObjects.size()) return;
    Coin* pawn = coinOn(pawnObjects[static_cast<std::size_t>(choice.pawn.index)]);
    if (!pawn) return;
    if (pawn->CurrentTilePosition <= 0) {
        endSelection();
        pawn->node()->sendMessage("RemoveBlocker");
        pawn->NewPawnSpawned();
        return;
    }
    playRandomDie(*pawn, choice.die == 0 ? dieOne() : dieTwo());
}

void GameManager::playRandomDie(Coin& pawn, int& die) {
    endSelection();
    pawn.node()->sendMessage("RemoveBlocker");
    const int steps = die;
    die = 0;
    pawn.Movement(steps);
    die = 0;
}

}  // namespace game

using game::GameManager;
DT_REGISTER_CLASS(GameManager);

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

/// Why the roll gave nothing to move; a double that would have rolled again loses that roll with it.
std::string noMoveLine(rules::NoMoveReason why) {
    std::string line = rules::noMoveText(why);
    if (AppController::sameDiceNumbers && rules::doubleRollsAgain()) line += "\nThe double's extra roll is lost";
    return line;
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
    pawnObjs.assign(rules::kMaxPawns, NodeRef());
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
    // The scene opens lit for Red, who plays first in a new match; a continued one lights its seat.
    for (PawnType colour : rules::kDiceDarkOrder) {
        setActive(diceOf(colour), false);
        setActive(glowOf(colour), false);
    }
    switchHighlightsTo(saved->turn);
    AppController::isDiceReadyToRoll = true;
    letSeatRoll(saved->turn);
    return true;
}

void GameManager::letSeatRoll(PawnType colour) {
    resume::atTurnBoundary(*this);
    if (MoveHints* hints = hints_.get()) hints->turnBegins(colour);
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
    if (AppController::IsGameOver) return;
    // The rules core finds the next seat in play: empty seats and colours with every pawn home are
    // passed over. Should none be left, one lap round the table ends the search.
    rules::Match table = tableAsCore();
    table.phase = rules::Phase::Pass;
    rules::passTurn(table);
    AppController::sameDiceNumbers = false;
    AppController::isDiceReadyToRoll = true;
    for (PawnType colour : rules::kDiceDarkOrder) setActive(diceOf(colour), false);
    CoinStatics::CurrentTurn = table.turn;
    if (table.phase != rules::Phase::Roll) return;
    switchHighlightsTo(table.turn);
    letSeatRoll(table.turn);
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
    const RollVerdict verdict = evaluateRoll(pawnArray);
    routeChoice(pawnArray, takingPart(pawnArray), verdict);
}

GameManager::RollVerdict GameManager::evaluateRoll(const std::vector<NodeRef>& pawnArray) {
    if (!board_.get()) return {};
    // The rules core evaluates the table as it stands; the pawns take the flags it raised.
    rules::Match table = tableAsCore();
    const rules::Evaluation found = rules::evaluateRoll(table);
    AppController::sameDiceNumbers = table.sameDiceNumbers;
    const std::size_t colour = static_cast<std::size_t>(CoinStatics::CurrentTurn);
    for (std::size_t p = 0; p < pawnArray.size(); ++p)
        if (Coin* pawn = coinOn(pawnArray[p])) {
            pawn->TakeInput = p < rules::kMaxPawns && table.takeOne[colour][p];
            pawn->TakeInput2 = p < rules::kMaxPawns && table.takeTwo[colour][p];
        }
    return {found.canMove, found.whyNot};
}

bool GameManager::FindBlockage(int cIndex, int shIndex, int diceValue) const {
    return rules::reachesBlockade(rules::walkOnTrack(cIndex, shIndex, diceValue).cells(), blockedIndexes, shIndex);
}

void GameManager::routeChoice(const std::vector<NodeRef>& pawnArray, const std::vector<Coin*>& pawns,
                              const RollVerdict& verdict) {
    if (!verdict.canMove) {
        // A person sees why, while the next seats begin; the CPU needs no word.
        MoveHints* hints = seatOf(CoinStatics::CurrentTurn) == PlayerState::User ? hints_.get() : nullptr;
        if (hints) hints->show(CoinStatics::CurrentTurn, noMoveLine(verdict.whyNot));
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
    if (AppController::isCoinKilled) platform::Log::line("HasKilledCoin");
    const bool firstDieSpent = dieOne() == 0;
    const rules::AfterMove next = settleMove();
    switch (next) {
        case rules::AfterMove::CaptureBonus:
            platform::Log::line(firstDieSpent ? "Dice Random Number first check" : "Dice RandOm Number 2 Check");
            [[fallthrough]];
        case rules::AfterMove::HomeBonus:
        case rules::AfterMove::OtherDie: invoke("TurnFlowDiceRolled", kAfterMoveSeconds); return;
        case rules::AfterMove::PassTurn: invoke("TurnUpdate", kAfterMoveSeconds); return;
        case rules::AfterMove::RollAgain: break;
    }
    if (seatOf(CoinStatics::CurrentTurn) != PlayerState::None) resume::atTurnBoundary(*this);
    switch (seatOf(CoinStatics::CurrentTurn)) {
        case PlayerState::Cpu: rollForCpu(CoinStatics::CurrentTurn); break;
        case PlayerState::User: AppController::isDiceReadyToRoll = true; break;
        case PlayerState::None: break;
    }
}

rules::AfterMove GameManager::settleMove() {
    // The rules core decides the bonus and what comes next; the table takes its dice and flags.
    rules::Match table = rules::Match::fromMatchState(0);
    table.coinKilled = AppController::isCoinKilled;
    table.reachedHome = AppController::isReachedHome;
    table.sameDiceNumbers = AppController::sameDiceNumbers;
    const rules::AfterMove next = rules::settleMove(table);
    AppController::isCoinKilled = table.coinKilled;
    AppController::isReachedHome = table.reachedHome;
    AppController::sameDiceNumbers = table.sameDiceNumbers;
    dieOne() = table.dice[0];
    dieTwo() = table.dice[1];
    return next;
}

void GameManager::resolveArrival(ViewController& b, platform::Node* obj) {
    const PawnType mover = CoinStatics::CurrentTurn;
    b.blockCheck(mover, obj);
    for (PawnType victim : rules::captureOrderAfter(mover)) b.capture(victim, obj);
}

// ------------------------------------------------------------------ the CPU seat

void GameManager::moveWithDie(Coin& pawn, int& die, SelectionEnds selectionEnds, const char* lineBeforeClear,
                              const char* lineAfterMove) {
    if (selectionEnds == SelectionEnds::BeforeTheWalk) endSelection();
    pawn.node()->sendMessage("RemoveBlocker");
    const int steps = die;
    if (lineBeforeClear) platform::Log::line(lineBeforeClear);
    die = 0;
    pawn.Movement(steps);
    if (lineAfterMove) platform::Log::line(lineAfterMove);
    if (selectionEnds == SelectionEnds::AfterTheWalk) endSelection();
}

void GameManager::endSelection() {
    if (ViewController* b = board_.get()) b->AnimationAndInputOff();
}

namespace {

/// The one random source of the process, as the rules core asks for it.
struct OneRandomSource {
    int range(int lo, int hi) const { return platform::Random::range(lo, hi); }
};

/// The place of pawn `index` among the pawns of the array with a die flag raised.
std::size_t candidatePlace(const std::vector<NodeRef>& pawns, std::size_t index) {
    std::size_t place = 0;
    for (std::size_t p = 0; p < index && p < pawns.size(); ++p)
        if (const Coin* c = coinOn(pawns[p]); c && (c->TakeInput || c->TakeInput2)) ++place;
    return place;
}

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

void GameManager::CreateAi(const std::vector<platform::NodeRef>& pawnObjects) {
    // The rules core chooses on the table as it stands, by the seat's strength; the move is carried
    // out here as the pass that chose it carries it out.
    OneRandomSource random;
    const rules::Choice choice = rules::cpuChoice(tableAsCore(), random);
    const auto index = static_cast<std::size_t>(choice.pawn.index);
    Coin* pawn = choice.valid() && index < pawnObjects.size() ? coinOn(pawnObjects[index]) : nullptr;
    if (!pawn) return;
    int& die = choice.die == 0 ? dieOne() : dieTwo();
    switch (choice.pass) {
        case rules::CpuPass::Capture: {
            const std::size_t place = candidatePlace(pawnObjects, index);  // the move ends the selection
            moveWithDie(*pawn, die, SelectionEnds::AfterTheWalk);
            platform::Log::line("break Killed PLayer" + std::to_string(place));
            return;
        }
        case rules::CpuPass::Home:
            if (choice.die == 0) moveWithDie(*pawn, die, SelectionEnds::AfterTheWalk, nullptr, "Coming Home");
            else moveWithDie(*pawn, die, SelectionEnds::AfterTheWalk, "Coming Home2");
            return;
        case rules::CpuPass::Any: break;
    }
    if (pawn->CurrentTilePosition <= 0) {
        endSelection();
        pawn->node()->sendMessage("RemoveBlocker");
        pawn->NewPawnSpawned();
        return;
    }
    moveWithDie(*pawn, die, SelectionEnds::BeforeTheWalk);
}

}  // namespace game

using game::GameManager;
DT_REGISTER_CLASS(GameManager);

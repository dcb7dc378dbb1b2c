#include "game/board/Coin.h"

#include "game/state/MatchStats.h"

#include <algorithm>
#include <string>

#include "game/board/TilesUniqueId.h"
#include "game/board/ViewController.h"
#include "game/rules/MatchCore.h"
#include "game/rules/Rules.h"
#include "game/state/Utility.h"
#include "game/turns/GameManager.h"
#include "game/turns/MatchResume.h"
#include "platform/components/Animator.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {
namespace {

using platform::Node;
using platform::Vec3;

// A hop covers its distance in 1/20 s of frame time; the flight back to the yard takes 1/4 s.
constexpr float kHopSpeed = 20.0f;
constexpr float kSquashPerHop = 0.02f;
constexpr float kFlightSpeed = 2.0f;
constexpr float kFlightEnd = 0.5f;
constexpr Vec3 kCapturedScale{2, 2, 2};
constexpr Vec3 kRestingScale{1, 1, 1};
constexpr float kFireworkSeconds = 1.2f;
constexpr float kFireworkTemplateSeconds = 1.5f;

// Cell numbers above this are found by walking the board (no board has that many cells).
constexpr int kMaxIndexedTile = 1024;

int tileIndexOf(const Node& tile) {
    const auto* id = tile.get<TilesUniqueId>();
    // A child without the id component counts as index 0.
    return id ? id->MyTileId : 0;
}

const char* winLogPrefixOf(PawnType colour) {
    // Indexed by the value of the colour, so the order here must follow that of PawnType.
    static const char* const prefixes[] = {"G : ", "Y : ", "R : ", "B : "};
    return prefixes[static_cast<int>(colour)];
}

}  // namespace

void Coin::describe(platform::Describer<Coin>& d) {
    // "Coin.CurrentTurn" comes with the shared match state.
    d.field("audioSource", &Coin::audioSource);
    d.field("hasKilledOpponent", &Coin::hasKilledOpponent);
    d.field("isPathBlocker", &Coin::isPathBlocker);
    d.field("blockedPathIndex", &Coin::blockedPathIndex);
    d.field("FireWorks", &Coin::FireWorks);
    d.field("PawnColor", &Coin::PawnColor);
    d.field("pawnMovementShiftMovement", &Coin::pawnMovementShiftMovement);
    d.field("CurrentTilePosition", &Coin::CurrentTilePosition);
    d.field("StartPosition", &Coin::StartPosition);
    d.field("LastIndexBeforeFinalPath", &Coin::LastIndexBeforeFinalPath);
    d.field("HomeStartIndex", &Coin::HomeStartIndex);
    d.field("FinalPosition", &Coin::FinalPosition);
    d.field("TileParent", &Coin::TileParent);
    d.field("InitialPosition", &Coin::InitialPosition);
    d.field("TempCurrentTile", &Coin::TempCurrentTile);
    d.field("CanMove", &Coin::CanMove);
    d.field("isOnFinalPath", &Coin::isOnFinalPath);
    d.field("finalPathDifference", &Coin::finalPathDifference);
    d.field("obj", &Coin::obj);
    d.field("TakeInput", &Coin::TakeInput);
    d.field("TakeInput2", &Coin::TakeInput2);
    d.field("startTime", &Coin::startTime);
    d.field("BlueWins", &Coin::BlueWins);
    d.field("RedWins", &Coin::RedWins);
    d.field("GreenWins", &Coin::GreenWins);
    d.field("YellowWins", &Coin::YellowWins);
    d.field("GameOverDialogue", &Coin::GameOverDialogue);
    d.field("otherPathBlocker", &Coin::otherPathBlocker);
    d.field("shiftPathDifference", &Coin::shiftPathDifference);
    d.field("isPathShifted", &Coin::isPathShifted);
    d.field("coinMoveSound", &Coin::coinMoveSound);
    d.field("IsResetHomeFound", &Coin::IsResetHomeFound);
    d.field("timer", &Coin::timer);

    d.method("Movement", &Coin::Movement);
    d.method("NewPawnSpawned", &Coin::NewPawnSpawned);
    d.method("ReachedHome", &Coin::ReachedHome);
    d.method("ResetToHome", &Coin::ResetToHome);
    d.method("RemoveBlocker", &Coin::RemoveBlocker);
    // ReachedHome asks for this method through invoke by its name, so the two strings have to
    // agree.
    d.method("ResetFireWork", &Coin::ResetFireWork);
    d.method("GetTile", &Coin::GetTile);
    d.method("GetTileNumber", &Coin::GetTileNumber);
    d.method("CoinClick", &Coin::CoinClick);
    d.method("SelfBlink", &Coin::SelfBlink);
    d.method("DiceInput1", &Coin::DiceInput1);
    d.method("DiceInput2", &Coin::DiceInput2);
    d.method("Coin_Clicked", &Coin::Coin_Clicked);
    d.method("PawnChosen", &Coin::PawnChosen);
    d.method("CheckGameWinner_GreenPawn", &Coin::CheckGameWinner_GreenPawn);
    d.method("CheckGameWinner_YellowPawn", &Coin::CheckGameWinner_YellowPawn);
    d.method("CheckGameWinner_RedPawn", &Coin::CheckGameWinner_RedPawn);
    d.method("CheckGameWinner_BluePawn", &Coin::CheckGameWinner_BluePawn);
}

void Coin::start() {
    if (auto* audio = node()->get<platform::AudioSource>()) {
        audioSource = platform::ComponentRef<platform::AudioSource>(node()->ref(), audio);
        audio->setMute(!AppController::isMusic);
    }
    // Where the pawn stands when it starts is taken as its yard place, and flightStep brings it
    // back to this point.
    InitialPosition = node()->localPosition();
    tapArea_ = node()->get<platform::Collider2D>();  // asked for every frame by the tap test
}

void Coin::update() {
    Coin_Clicked();
    walkStep();
    flightStep();
}

// --- cells ---

Node* Coin::tileWithIndex(int index) const {
    const Node* parent = TileParent.get();
    if (!parent) return nullptr;
    // The index is built again only when the parent or its number of children changes. Other
    // changes are caught by the check on each hit below, which falls back to the full search.
    if (tiles_.parent != parent || tiles_.cellCount != parent->children().size()) {
        tiles_ = {parent, parent->children().size(), {}};
        for (const auto& tile : parent->children()) {
            const int id = tileIndexOf(*tile);
            if (id < 0 || id >= kMaxIndexedTile) continue;
            // The index grows to fit the id: id 5 makes it 6 entries long, with empty ones for ids
            // not met yet.
            if (tiles_.byIndex.size() <= static_cast<std::size_t>(id)) tiles_.byIndex.resize(id + 1);
            // With duplicate ids the first child wins, the same one searchTileWithIndex would
            // return.
            if (!tiles_.byIndex[id]) tiles_.byIndex[id] = tile->ref();
        }
    }
    // A cell may have gone, moved or been numbered again since (a driven test can): it is searched.
    if (index >= 0 && static_cast<std::size_t>(index) < tiles_.byIndex.size())
        if (Node* tile = tiles_.byIndex[index].get(); tile && tile->parent() == parent && tileIndexOf(*tile) == index)
            return tile;
    return searchTileWithIndex(index);
}

Node* Coin::searchTileWithIndex(int index) const {
    // TileParent must be set here; tileWithIndex has returned already when it is not.
    for (const auto& tile : TileParent->children())
        if (tileIndexOf(*tile) == index) return tile.get();
    return nullptr;
}

void Coin::GetTile() {
    ++TempCurrentTile;
    if (TempCurrentTile > FinalPosition) {
        // Nothing lies beyond the final cell: the walk stops there.
        TempCurrentTile = FinalPosition + 1;
        // TempCurrentTile is now one above CurrentTilePosition, which is what walkStep takes as
        // the end of the leg.
        CurrentTilePosition = FinalPosition;
    }
    GetTileNumber();
}

void Coin::GetTileNumber() {
    // If no cell has that number, obj keeps the cell it had, so the pawn still has a target.
    if (Node* tile = tileWithIndex(TempCurrentTile)) obj = tile->ref();
}

// --- the walk ---

void Coin::Movement(int tilesToMove) {
    // No move of the rules is shorter than a step or longer than a race.
    if (tilesToMove < 1 || tilesToMove > rules::kRaceLength) return;
    // Before its colour has captured, where the capture rule is played, a pawn walks past its turn.
    // The rules core lays out the legs; the pawn hops them.
    const rules::WalkLegs legs = rules::walkLegs(indexPlan(), CurrentTilePosition, tilesToMove,
                                                 rules::homeColumnOpen(hasKilledOpponent), isOnFinalPath);
    platform::Log::line(legs.lastLap ? "Its at Final Path" : " Not at Final Path Tile");
    if (!legs.walks) return;
    CurrentTilePosition = legs.firstLegEnd;
    if (legs.rest > 0 && legs.lastLap) {
        // The rest is walked inside the home column.
        finalPathDifference = legs.rest;
        isOnFinalPath = true;
    } else if (legs.rest > 0) {
        // The rest starts again at cell 1.
        shiftPathDifference = legs.rest;
        isPathShifted = true;
    }
    GetTile();
    CanMove = true;
}

void Coin::walkStep() {
    // An open dialog holds the pawn where it is, mid-hop included.
    if (!CanMove || AppController::_isDialogue) return;
    // Tested before the hop: once the last cell is reached, GetTile has already moved
    // TempCurrentTile one past the destination, and hopping on would overshoot.
    if (TempCurrentTile > CurrentTilePosition) return endOfLeg();
    if (startTime <= 1) return hopTowardsTile(platform::Time::deltaTime());
    finishHop();
}

void Coin::hopTowardsTile(float delta) {
    Node& self = *node();
    // Each frame covers a growing share of what is left, starting from where the pawn is now.
    if (const Node* tile = obj.get())
        self.setPosition(
            platform::lerpUnclamped(self.position(), tile->position(), platform::clamp01(startTime)));
    // The pawn shrinks a little in each frame, by 0.02 at the start of a hop and by 0.012 when
    // startTime is 0.8. The losses add up until finishHop sets the scale back to 1.
    const float s = platform::clamp01(startTime * 0.5f);
    const Vec3 scale = self.localScale();
    self.setLocalScale(
        {scale.x - kSquashPerHop + kSquashPerHop * s, scale.y - kSquashPerHop + kSquashPerHop * s, 0});
    startTime += delta * kHopSpeed;
}

void Coin::finishHop() {
    Node& self = *node();
    self.setLocalScale({1, 1, 0});
    if (audioSource) audioSource->playOneShot(coinMoveSound);
    // The shares taken per frame can stop short of the cell, so the pawn is put exactly on it
    // before the next one is chosen.
    if (const Node* tile = obj.get()) self.setPosition(tile->position());
    GetTile();
    startTime = 0;
}

void Coin::endOfLeg() {
    CanMove = false;
    // Takes back the one step GetTile went too far, so that both positions agree and obj is again
    // the cell the pawn stands on.
    TempCurrentTile = CurrentTilePosition;
    GetTileNumber();
    spreadCell();
    platform::Log::line("====================" + std::to_string(finalPathDifference) +
                        "====================");
    if (finalPathDifference > 0) {
        platform::Log::line("I am here");
        // One below the first home cell, because GetTile adds one. With HomeStartIndex 100 and 3
        // steps left, the leg covers 100, 101 and 102, and CurrentTilePosition becomes 99 + 3 =
        // 102.
        TempCurrentTile = HomeStartIndex - 1;
        CurrentTilePosition = HomeStartIndex - 1 + finalPathDifference;
        // Cleared before the second leg starts, otherwise its end would send the pawn through the
        // home column again.
        finalPathDifference = 0;
        GetTile();
        CanMove = true;
    } else if (isPathShifted) {
        // The steps past the wrap stay on the track; the pawn turns home on a later move.
        isPathShifted = false;
        // GetTile raises this to 1, the first cell of the track, so the steps left over are also
        // the number of the destination cell.
        TempCurrentTile = 0;
        CurrentTilePosition = shiftPathDifference;
        GetTile();
        CanMove = true;
    } else {
        platform::Log::line("Reached Home ");
        // Comes before the report, so the arrival flag and the win check are settled when the turn
        // check runs.
        ReachedHome();
        reportMoveEnded();
    }
}

void Coin::spreadCell() {
    if (ViewController* controller = board_.get()) controller->CheckPawnsAtSamePos(node());
}

void Coin::reportMoveEnded() {
    if (GameManager* manager = turnManager_.get()) manager->AfterMovementTurnCheck(node());
}

// --- leaving the yard ---

void Coin::NewPawnSpawned() {
    // The rules core spends the die or dice that let the pawn out; without them it stays.
    if (!rules::spendExitDice(AppController::DiceRandomNumber, AppController::DiceRandomNUmber2)) return;
    placeOnStartTile();
    spreadCell();
    reportMoveEnded();
}

void Coin::placeOnStartTile() {
    // Both are set, so a later Movement steps on from the start cell whatever values a capture
    // left behind.
    TempCurrentTile = CurrentTilePosition = StartPosition;
    // Pawns and tiles share one frame: the pawn jumps onto its start cell without a hop.
    if (const Node* tile = tileWithIndex(StartPosition)) node()->setLocalPosition(tile->localPosition());
    GetTileNumber();
}

// --- arrival ---

void Coin::ReachedHome() {
    // Called at the end of each completed move, so most of the work depends on this test.
    if (CurrentTilePosition != FinalPosition) return;
    SpawnFireWork(node()->localPosition());
    invoke("ResetFireWork", kFireworkTemplateSeconds);
    AppController::isReachedHome = true;
    checkGameWinner(PawnColor);
    // Takes the finished pawn out of hit tests.
    if (auto* collider = node()->get<platform::Collider2D>()) collider->setEnabled(false);
    spreadCell();
}

void Coin::SpawnFireWork(Vec3 pos) {
    const Node* firework = FireWorks.get();
    if (!firework) return;
    platform::Engine& engine = platform::Engine::current();
    // A copy is shown, with its own timer to remove it, so the template remains for the next
    // arrival.
    Node* copy = engine.instantiate(*firework, firework->parent());
    copy->setActive(true);
    copy->setPosition(pos);
    engine.destroy(copy, kFireworkSeconds);
}

void Coin::ResetFireWork() {
    if (Node* firework = FireWorks.get()) firework->setActive(false);
}

// --- capture ---

void Coin::ResetToHome() {
    if (AppController::isMusic && audioSource) audioSource->play();
    IsResetHomeFound = true;
    node()->setLocalScale(kCapturedScale);
    // Marks the pawn as being in the yard: PawnChosen treats values below 1, and useDie values of
    // 0 or less, as not on the board.
    CurrentTilePosition = -1;
    // A pawn in its yard blocks nothing: its blockade goes with it.
    leaveBlockade();
    AppController::isCoinKilled = true;
}

void Coin::flightStep() {
    // The flight has no dialog test, so unlike the walk it goes on while a dialog is open.
    if (!IsResetHomeFound) return;
    const float delta = platform::Time::deltaTime();
    Node& self = *node();
    if (timer < kFlightEnd) {
        timer += kFlightSpeed * delta;
        // Each share is taken of what is left. With frames of 0.1 s timer goes 0.2, 0.4, 0.6 and
        // the distance left 0.8, 0.48, 0.192; the next frame finds timer past 0.5 and puts the
        // pawn exactly on its yard place.
        const float s = platform::clamp01(timer);
        self.setLocalScale(platform::lerpUnclamped(self.localScale(), kRestingScale, s));
        self.setLocalPosition(platform::lerpUnclamped(self.localPosition(), InitialPosition, s));
        return;
    }
    IsResetHomeFound = false;
    timer = 0;
    self.setLocalPosition(InitialPosition);
}

// --- blockades ---

void Coin::RemoveBlocker() {
    if (!isPathBlocker) return;
    platform::Log::line("Clearing Path");
    leaveBlockade();
}

void Coin::leaveBlockade() {
    if (!isPathBlocker) return;
    // Cleared first, so a second call for the same blockade returns at once.
    isPathBlocker = false;
    // The partner is released too, since one pawn alone makes no blockade; a missing partner is
    // passed over.
    if (Coin* partner = coinOn(otherPathBlocker)) {
        partner->isPathBlocker = false;
        partner->otherPathBlocker = {};
        partner->blockedPathIndex = 0;
    }
    otherPathBlocker = {};
    // The slot number is read here, so it may be reset only afterwards.
    freeBlockadeSlot(blockedPathIndex);
    blockedPathIndex = 0;
}

void Coin::freeBlockadeSlot(int slot) {
    if (GameManager* manager = turnManager_.get()) rules::freeBlockadeSlot(manager->blockedIndexes, slot);
}

// --- input ---

Node* Coin::popup() const { return node()->child(0); }

void Coin::CoinClick() { SelfBlink(); }

void Coin::SelfBlink() {
    if (auto* cue = node()->get<platform::Animator>()) cue->setEnabled(true);
}

void Coin::Coin_Clicked() {
    if (Utility::isClicked_2D(tapArea_)) PawnChosen();
}

void Coin::PawnChosen() {
    if (AppController::_isDialogue) return;
    Node* choice = popup();
    // A second tap on a pawn with an open popup closes it and does nothing else.
    if (choice && choice->activeSelf()) return choice->setActive(false);
    // A pawn on the board moves only once a die is picked, so the tap just opens the popup; one in
    // the yard skips the popup and leaves at once if it can.
    if (CurrentTilePosition >= 1) {
        if (!TakeInput && !TakeInput2) return;
        if (ViewController* controller = board_.get()) controller->AnimationStoper();
        if (choice) choice->setActive(true);
        return;
    }
    // A permitted die must also be unspent, as a spent one is 0. Whether its value really lets the
    // pawn out is decided in NewPawnSpawned.
    const bool mayLeave = (TakeInput && AppController::DiceRandomNumber >= 1) ||
                          (TakeInput2 && AppController::DiceRandomNUmber2 >= 1);
    if (!mayLeave) return;
    if (ViewController* controller = board_.get()) controller->AnimationAndInputOff();
    if (isPathBlocker) {
        isPathBlocker = false;
        freeBlockadeSlot(blockedPathIndex);
    }
    NewPawnSpawned();
}

void Coin::DiceInput1() { useDie(true); }
void Coin::DiceInput2() { useDie(false); }

void Coin::useDie(bool firstDie) {
    const bool eligible = firstDie ? TakeInput : TakeInput2;
    int& die = firstDie ? AppController::DiceRandomNumber : AppController::DiceRandomNUmber2;
    if (eligible && die > 0) {
        if (ViewController* controller = board_.get()) controller->AnimationAndInputOff();
        // The blockade is given up before the pawn changes cell, because it no longer holds once
        // one of the two leaves.
        RemoveBlocker();
        if (CurrentTilePosition <= 0) {
            // The die is not cleared here, since NewPawnSpawned clears the dice it uses and may
            // need both.
            NewPawnSpawned();
        } else {
            Movement(die);
            // Movement got the number by value, so the die can be spent now while the walk runs on
            // over later frames; the turn check at its end finds it at 0.
            die = 0;
        }
    }
    // Closes the popup also when the press had no effect.
    if (Node* choice = popup()) choice->setActive(false);
}

// --- win check ---

void Coin::CheckGameWinner_GreenPawn() { checkGameWinner(PawnType::Green); }
void Coin::CheckGameWinner_YellowPawn() { checkGameWinner(PawnType::Yellow); }
void Coin::CheckGameWinner_RedPawn() { checkGameWinner(PawnType::Red); }
void Coin::CheckGameWinner_BluePawn() { checkGameWinner(PawnType::Blue); }

void Coin::checkGameWinner(PawnType colour) {
    ViewController* controller = board_.get();
    if (!controller) return;
    // The rules core decides on the pawns in play as they stand, against this pawn's final cell.
    rules::Match table = rules::Match::fromMatchState(0);
    const auto& pawns = controller->coinsOf(colour);
    table.pawnCount = static_cast<int>(std::min<std::size_t>(rules::pawnsInPlay(pawns.size()), rules::kMaxPawns));
    auto& cells = table.cell[static_cast<std::size_t>(colour)];
    for (std::size_t i = 0; i < static_cast<std::size_t>(table.pawnCount); ++i)
        if (const Coin* pawn = coinOn(pawns[i])) cells[i] = pawn->CurrentTilePosition;
    for (PawnType other : rules::kTurnOrder) table.cleared[static_cast<std::size_t>(other)] = clearedFlagOf(other);
    table.playersLeft = AppController::playersLeft;
    const rules::Clearing verdict = rules::checkWinner(table, colour, FinalPosition);
    if (verdict == rules::Clearing::NotCleared) return;

    clearedFlagOf(colour) = true;
    MatchStats::finishingOrder.push_back(colour);
    AppController::playersLeft = table.playersLeft;
    const std::string prefix = winLogPrefixOf(colour);
    platform::Log::line(prefix + "NumberOfPlayer :" + std::to_string(AppController::numberOfPlayers));
    platform::Log::line(prefix + "Player left : " + std::to_string(AppController::playersLeft));

    switch (verdict) {
        case rules::Clearing::PlaysOn:
            if (Node* marker = winMarkerOf(colour).get()) marker->setActive(true);
            return;
        case rules::Clearing::NoPersonLeft:
            endMatch();
            if (colour == PawnType::Yellow) platform::Log::line("inner win call");
            return;
        case rules::Clearing::TooFewLeft:
        case rules::Clearing::NotCleared: break;
    }
    endMatch();
}

const platform::NodeRef& Coin::winMarkerOf(PawnType colour) const {
    // Same order as the other colour lookups: green, yellow, red, blue.
    return byColour(colour, GreenWins, YellowWins, RedWins, BlueWins);
}

void Coin::endMatch() {
    if (Node* dialog = GameOverDialogue.get()) dialog->setActive(true);
    // Set even when there is no dialog to show. The move that ended the match still runs on after
    // this: ReachedHome spreads the cell and endOfLeg reports the move.
    AppController::IsGameOver = true;
    resume::matchEnded();  // a finished match is not offered again
}

}  // namespace game

using game::Coin;
DT_REGISTER_CLASS(Coin);

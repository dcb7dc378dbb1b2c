#include "game/turns/Arranging.h"

#include <string>

#include "game/board/Coin.h"
#include "game/board/TilesUniqueId.h"
#include "game/board/ViewController.h"
#include "game/state/Partner.h"
#include "game/turns/DiceAnimController.h"
#include "game/turns/GameManager.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {
namespace {

template <class T>
T& matchPart(const char* nodeName) {
    T* part = behaviourOnNode<T>(nodeName, Lookup::Active).get();
    if (!part) throw platform::DataError(std::string("no match is on: no active node \"") + nodeName + "\"");
    return *part;
}

const platform::NodeRef& diceOf(const GameManager& manager, PawnType colour) {
    switch (colour) {
        case PawnType::Green: return manager.DiceGreen;
        case PawnType::Yellow: return manager.DiceYellow;
        case PawnType::Red: return manager.DiceRed;
        case PawnType::Blue: return manager.DiceBlue;
    }
    return manager.DiceRed;
}

platform::Node* cellOf(const Coin& pawn, int cell) {
    const platform::Node* tiles = pawn.TileParent.get();
    if (!tiles) return nullptr;
    for (const auto& tile : tiles->children())
        if (const auto* id = tile->get<TilesUniqueId>(); id && id->MyTileId == cell) return tile.get();
    return nullptr;
}

/// A cell of the pawn's own walk: its part of the shared track or its home column.
bool onItsWalk(const Coin& pawn, int cell) {
    return (cell >= 1 && cell <= pawn.pawnMovementShiftMovement) ||
           (cell >= pawn.HomeStartIndex && cell <= pawn.FinalPosition);
}

}  // namespace

void arrangeNextRoll(int dieOne, int dieTwo) {
    const GameManager& manager = matchPart<GameManager>(kTurnManagerNode);
    // The turn manager gives the first turn (or the saved match's) as it starts: until then no
    // seat is in turn, and the dice that would take the pair are not known.
    if (!manager.hasStarted()) throw platform::DataError("the match has not begun: run a frame first");
    platform::Node* dice = diceOf(manager, Coin::CurrentTurn).get();
    auto* controller = dice ? dice->get<DiceAnimController>() : nullptr;
    if (!controller) throw platform::DataError(std::string("no match is on: ") + colourName(Coin::CurrentTurn) + " has no dice");
    controller->showOnNextRoll(dieOne, dieTwo);
}

void placePawn(platform::Node& pawnNode, int cell) {
    Coin* pawn = pawnNode.get<Coin>();
    if (!pawn) throw platform::DataError("'" + pawnNode.path() + "' is no pawn");
    platform::Node* tile = onItsWalk(*pawn, cell) ? cellOf(*pawn, cell) : nullptr;
    if (!tile)
        throw platform::DataError("'" + pawnNode.path() + "' walks cells 1 to " +
                                  std::to_string(pawn->pawnMovementShiftMovement) + " and " +
                                  std::to_string(pawn->HomeStartIndex) + " to " +
                                  std::to_string(pawn->FinalPosition) + ", not " + std::to_string(cell));
    ViewController& board = matchPart<ViewController>(kBoardNode);
    pawn->CurrentTilePosition = pawn->TempCurrentTile = cell;
    pawn->isOnFinalPath = cell >= pawn->HomeStartIndex;
    // Pawns and cells share one frame, as when a pawn comes out onto its start cell.
    pawnNode.setLocalPosition(tile->localPosition());
    pawn->GetTileNumber();
    board.blockCheck(pawn->PawnColor, &pawnNode);  // as the end of a move registers a blockade
}

}  // namespace game

#pragma once

#include "game/rules/Rules.h"
#include "game/state/MatchState.h"
#include "game/state/Partner.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace game {

class GameManager;
class ViewController;

/// One pawn: where it stands, its walk cell by cell (wrapping at the end of the track, turning into
/// its home column), its flight back to the yard when captured, its blockade link, the taps and
/// die buttons of a human player, and the win check when it reaches its final cell.
class Coin : public platform::Behaviour, public CoinStatics {
public:
    /// Raised on every pawn of a colour that has captured.
    bool hasKilledOpponent = false;
    /// The pawn is half of a registered blockade; its slot in the blockade table.
    bool isPathBlocker = false;
    int blockedPathIndex = 0;
    /// Template of the firework shown on arrival at the final cell.
    platform::NodeRef FireWorks;
    PawnType PawnColor = PawnType::Green;
    /// Last index of the shared track; counting restarts at 1 after it.
    int pawnMovementShiftMovement = 0;
    /// Cell the pawn stands on (during a walk: where the current leg ends); 0 or less: in the yard.
    int CurrentTilePosition = 0;
    int StartPosition = 0;
    int LastIndexBeforeFinalPath = 0;
    int HomeStartIndex = 0;
    int FinalPosition = 0;
    /// Parent of the tile nodes the pawn looks its cells up in.
    platform::NodeRef TileParent;
    /// The pawn's place in its yard (its local position on its first frame).
    platform::Vec3 InitialPosition;
    /// Cell of the next hop; equals CurrentTilePosition while the pawn stands still.
    int TempCurrentTile = 0;
    /// A walk is running.
    bool CanMove = false;
    /// The pawn has turned into its home column.
    bool isOnFinalPath = false;
    /// Tile of the next hop; once a walk ends, the tile the pawn stands on.
    platform::NodeRef obj;
    /// The pawn may use die 1 / die 2 in this selection phase.
    bool TakeInput = false;
    bool TakeInput2 = false;
    platform::NodeRef BlueWins, RedWins, GreenWins, YellowWins, GameOverDialogue;
    /// The other half of the pawn's blockade.
    platform::NodeRef otherPathBlocker;
    /// Steps still to walk after the wrap.
    int shiftPathDifference = 0;
    /// Played once per hop.
    platform::AudioClipRef coinMoveSound = nullptr;
    /// The flight back to the yard is running.
    bool IsResetHomeFound = false;

    static void describe(platform::Describer<Coin>& d);
    void start() override;
    void update() override;

    /// Starts a walk of `tilesToMove` cells.
    void Movement(int tilesToMove);
    /// Brings the pawn out of its yard when a die shows 5 (or the dice add up to 5).
    void NewPawnSpawned();
    /// The arrival step: celebration and win check when the pawn stands on its final cell.
    void ReachedHome();
    /// The pawn has been captured: back to the yard.
    void ResetToHome();
    /// Dissolves the blockade the pawn belongs to.
    void RemoveBlocker();
    /// Shows a firework copy at a world position for a moment.
    void SpawnFireWork(platform::Vec3 pos);
    void ResetFireWork();
    /// Steps on to the next cell of the walk (stopping at the final cell) and looks its tile up.
    void GetTile();
    /// Looks up the tile of TempCurrentTile.
    void GetTileNumber();
    /// The pawn's cells, as its scene data gives them.
    rules::IndexPlan indexPlan() const {
        return {StartPosition, LastIndexBeforeFinalPath, HomeStartIndex, FinalPosition, pawnMovementShiftMovement};
    }

    /// Starts the selection cue.
    void CoinClick();
    void SelfBlink();
    /// The popup's die buttons: move with die 1 / die 2.
    void DiceInput1();
    void DiceInput2();
    /// Tap handling, polled every frame.
    void Coin_Clicked();
    /// The player picked this pawn (a tap on it, or the keyboard): opens its die popup, closes an
    /// open one, or brings it out of the yard; nothing while a dialog is open.
    void PawnChosen();

    void CheckGameWinner_GreenPawn();
    void CheckGameWinner_YellowPawn();
    void CheckGameWinner_RedPawn();
    void CheckGameWinner_BluePawn();

private:
    void walkStep();
    void hopTowardsTile(float delta);
    void finishHop();
    void endOfLeg();
    void flightStep();
    void placeOnStartTile();
    void spreadCell();
    void reportMoveEnded();
    void useDie(bool firstDie);
    void checkGameWinner(PawnType colour);
    const platform::NodeRef& winMarkerOf(PawnType colour) const;
    void endMatch();
    platform::Node* tileWithIndex(int index) const;
    platform::Node* searchTileWithIndex(int index) const;
    /// The board's cells by index, as they stood when it was made: a hop finds its next cell
    /// without walking the board's children. Cells are only ever added after the others, so the
    /// first cell of a number stays the first while it is there and the count is the same.
    struct TileLookup {
        const platform::Node* parent = nullptr;
        std::size_t cellCount = 0;
        std::vector<platform::NodeRef> byIndex;
    };
    mutable TileLookup tiles_;
    platform::Node* popup() const;
    void leaveBlockade();
    void freeBlockadeSlot(int slot);

    Partner<ViewController> board_{kBoardNode};
    Partner<GameManager> turnManager_{kTurnManagerNode};

    platform::ComponentRef<platform::AudioSource> audioSource;
    int finalPathDifference = 0;
    float startTime = 0;
    bool isPathShifted = false;
    float timer = 0;
    platform::Collider2D* tapArea_ = nullptr;  // the node's collider, found on the first frame
};

/// The pawn behaviour on a node, or null.
inline Coin* coinOn(const platform::Node* node) { return node ? node->get<Coin>() : nullptr; }
inline Coin* coinOn(const platform::NodeRef& node) { return coinOn(node.get()); }

}  // namespace game

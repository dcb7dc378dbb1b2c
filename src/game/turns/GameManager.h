#pragma once

#include <vector>

#include "game/rules/MatchCore.h"
#include "game/rules/Rules.h"
#include "game/state/MatchState.h"
#include "game/state/Partner.h"
#include "game/turns/MoveHints.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

class Coin;
class ViewController;

/// The turn manager: starts the match, passes the turn round the table, works out after every
/// roll which pawn may use which die, plays for CPU seats, and after every move grants bonuses and
/// decides whether the seat plays on, rolls again or passes. Outside the game scene it only offers
/// the faded scene change.
class GameManager : public platform::Behaviour {
public:
    platform::NodeRef DiceRed, DiceYellow, DiceBlue, DiceGreen;
    platform::NodeRef RedGlow, YellowGlow, GreenGlow, BlueGlow;
    /// Only the game scene runs a match.
    bool isGamePlay = false;
    /// Blockade table: a slot above 0 holds the tile index of a blockade; 0 or less is free.
    std::vector<int> blockedIndexes;

    static void describe(platform::Describer<GameManager>& d);
    void awake() override;
    void start() override;
    /// A pause keeps the match's last turn boundary on the disk.
    void onAppPause(bool paused) override;

    void GameManagerStartGame();
    void TurnInitialise();
    /// Gives the turn to the next seat in play (Red → Blue → Yellow → Green → Red).
    void TurnUpdate();
    /// Works out which pawns of the colour in turn may use which die, then hands the choice on.
    void TurnFlowDiceRolled();
    /// Whether a walk of `diceValue` along the shared track from `cIndex` lands on or passes a
    /// registered blockade, counting on from 1 after `shIndex`, the track's last index. The roll
    /// evaluation asks the same of each pawn's own walk, which also knows where it turns home.
    bool FindBlockage(int cIndex, int shIndex, int diceValue) const;
    /// The end of every move: blockades, captures, bonuses, and who plays next.
    void AfterMovementTurnCheck(platform::Node* obj);
    /// The CPU seat's choice: a capture, else an exact homecoming, else a random eligible pawn.
    void CreateAi(const std::vector<platform::NodeRef>& pawnObjects);
    /// Faded change to the scene with that index.
    void LoadScene(int level);

private:
    /// Continues the match the menu's Continue chose, in place of a new one; false when none.
    bool resumeSavedMatch();
    void lockDiceOfSeatsNobodyTaps();
    /// The turn boundary: the seat rolls next.
    void letSeatRoll(PawnType colour);
    platform::NodeRef& diceOf(PawnType colour);
    platform::NodeRef& glowOf(PawnType colour);
    void switchHighlightsTo(PawnType colour);
    void rollForCpu(PawnType colour);

    /// What the roll evaluation found: whether any pawn may move, and when none may, why.
    struct RollVerdict {
        bool canMove = false;
        rules::NoMoveReason whyNot = rules::NoMoveReason::NoPawnOut;
    };
    /// Raises the pawns' die flags for the dice on the table, as the rules core finds them.
    RollVerdict evaluateRoll(const std::vector<platform::NodeRef>& pawnArray);
    void routeChoice(const std::vector<platform::NodeRef>& pawnArray, const std::vector<Coin*>& pawns,
                     const RollVerdict& verdict);

    void resolveArrival(ViewController& board, platform::Node* obj);
    /// The bonus step of the move just finished, as the rules core decides it on the table's dice
    /// and flags.
    rules::AfterMove settleMove();

    /// When the CPU's choice ends the selection (cues, popups, the die flags): before the walk in
    /// the random pass, after it in the capture and home passes.
    enum class SelectionEnds { BeforeTheWalk, AfterTheWalk };
    /// The pawn's blockade dissolves, the die is spent and the pawn walks its value.
    void moveWithDie(Coin& pawn, int& die, SelectionEnds selectionEnds, const char* lineBeforeClear = nullptr,
                     const char* lineAfterMove = nullptr);
    /// The match on the table, in the rules core's terms.
    rules::Match tableAsCore();
    void endSelection();

    std::vector<platform::NodeRef> pawnObjs;
    platform::NodeRef fadePanel;  // the node of the faded scene change (app/flow/FadePanel)
    Partner<ViewController> board_{kBoardNode};
    Partner<MoveHints> hints_{kMoveHintsNode};
};

}  // namespace game

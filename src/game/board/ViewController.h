#pragma once

#include <vector>

#include "game/state/MatchState.h"
#include "game/state/Partner.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace game {

class Coin;
class GameManager;

/// The board controller: dresses the board for the match, spreads pawns sharing a cell, registers
/// blockades, captures, and ends the pawns' selection phase.
class ViewController : public platform::Behaviour {
public:
    /// The board picture and the pictures it may show, by board style id.
    platform::NodeRef boardObject;
    std::vector<platform::SpriteRef> boardItem;
    /// Pawn pictures of each colour, by token style id.
    std::vector<platform::SpriteRef> redTokenItem, yellowTokenItem, blueTokenItem, greenTokenItem;
    /// Dice pictures of each style; entries 0 and 1 are used.
    std::vector<platform::SpriteRef> whiteDice, grayDice, goldenDice;
    /// The two dice shown for each colour.
    std::vector<platform::NodeRef> redDices, yellowDices, blueDices, greenDices;
    /// Markers drawn on the safe cells.
    std::vector<platform::NodeRef> safeCells;
    /// The pawns of each colour; index i is pawn i.
    std::vector<platform::NodeRef> RedCoins, YellowCoins, BlueCoins, GreenCoins;
    /// Tile indices where nobody is captured.
    std::vector<int> SafePositions;
    /// Home-stack places: entry k takes the k-th further pawn of a stack on a final cell.
    std::vector<platform::NodeRef> verticalCoinsPosArr_Yellow, verticalCoinsPosArr_Red;
    std::vector<platform::NodeRef> HorizentalCoinsPosArr_Green, HorizentalCoinsPosArr_Blue;

    static void describe(platform::Describer<ViewController>& d);
    void start() override;

    /// Spreads the pawns standing on the cell of the given pawn so that each stays visible.
    void CheckPawnsAtSamePos(platform::Node* pawnToBeCompared);
    /// Registers the blockades the moved pawn forms with pawns of its own colour.
    void RedBlockCheck(platform::Node* redObj);
    void YellowBlockCheck(platform::Node* yellowObj);
    void BlueBlockCheck(platform::Node* blueObj);
    void GreenBlockCheck(platform::Node* greenObj);
    /// Captures the pawns of the named colour on the moved pawn's cell, unless it is safe.
    void RedValues(platform::Node* coinType);
    void YellowValues(platform::Node* coinType);
    void BlueValues(platform::Node* coinType);
    void GreenValues(platform::Node* coinType);
    /// Marks every pawn of the colour in turn as having captured.
    void SetValueForKilledOpponent();
    /// Ends the selection phase: cues off, popups hidden, eligibility lowered, scale 1.
    void AnimationAndInputOff();
    /// Stops every selection cue and hides every popup; eligibility stays.
    void AnimationStoper();
    /// Whether a move ending on `number` would capture a pawn of the named colour.
    bool GreenValuesAi(int number);
    bool YellowValuesAi(int number);
    bool RedValuesAi(int number);
    bool BlueValuesAi(int number);

    /// The pawn array of a colour.
    std::vector<platform::NodeRef>& coinsOf(PawnType colour);
    /// Registers the blockades the moved pawn forms with pawns of `colour`.
    void blockCheck(PawnType colour, platform::Node* mover);
    /// Captures the pawns of `victimColour` on the moved pawn's cell, unless it is safe.
    void capture(PawnType victimColour, platform::Node* mover);
    /// Whether a move ending on `number` would capture a pawn of `victimColour`.
    bool landsOn(PawnType victimColour, int number);

private:
    const std::vector<platform::SpriteRef>& tokensOf(PawnType colour) const;
    void dressPawns();
    void setAsidePawnsOutOfPlay();
    void hideSafeCellMarkers();
    void applyDiceStyle();
    void spreadStackMember(Coin& pawn, std::size_t place);
    void takeHomeStackPlace(platform::Node& pawn, const std::vector<platform::NodeRef>& places,
                            std::size_t place);
    bool isSafe(int tileIndex) const;
    /// How many pawns of each colour take part (never more than the arrays hold).
    std::size_t pawnsInPlay() const;

    Partner<GameManager> turnManager_{kTurnManagerNode};
};

}  // namespace game

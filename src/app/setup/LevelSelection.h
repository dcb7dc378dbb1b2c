#pragma once

#include <vector>

#include "game/state/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The set-up screen's choices by button: how many play (opening the player pop-up with that many
/// seat rows), and the token, dice and board styles, each row with a ring under its chosen button.
/// Every visit starts from the first style of each row.
class LevelSelection : public platform::Behaviour, public LevelSelectionStatics {
public:
    /// The buttons for two, three and four players.
    std::vector<platform::NodeRef> playerBtn;
    platform::NodeRef playerRing;
    /// Parent of the four seat rows: Green, Blue, Yellow, Red.
    platform::NodeRef pieces;
    platform::NodeRef dropdownDialog, dropdownBg;
    std::vector<platform::NodeRef> tokenBtn, diceBtn, boardBtn;
    platform::NodeRef tokenRing, diceRing, boardRing;

    static void describe(platform::Describer<LevelSelection>& d);
    void start() override;

    void SelectPlayers(int PlayerIndex);
    void PlayerOKBtn();
    void SelectToken(int tokenIndex);
    void SelectDice(int DiceIndex);
    void SelectBoard(int boardIndex);
};

}  // namespace game

#pragma once

#include <vector>

#include "game/state/MatchState.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The set-up screen's choices by button: how many play (opening the player pop-up with that many
/// seat rows), and the token, dice and board styles, each row with a ring under its chosen button.
/// Every visit starts from the first style of each row, and with the player count the seats were
/// left with, each seat in play on the computer.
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
    /// Opens the player pop-up at the player count chosen now (a seat card's press).
    void OpenSeats();

private:
    /// Writes the seats a player count leaves empty and shows, tags and hides the rows to match.
    void applyPlayerCount(int PlayerIndex);
    void seatTheComputerInEveryRowShown();
    int playerIndex_ = 2;
};

}  // namespace game

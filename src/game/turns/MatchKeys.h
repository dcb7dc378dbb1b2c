#pragma once

#include <vector>

#include "game/state/Partner.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

class Coin;
class ViewController;

/// The match by keyboard, for the human seat in turn: Space or Enter rolls the waiting dice; Tab
/// (Shift+Tab) and the arrows walk the focus ring over the pawns that may move, Enter (or Space)
/// picks the focused one; in its die popup 1 and 2 pick a die, Tab and the arrows walk the ring
/// over the dice buttons and Enter presses the focused one. Every key acts through what a tap
/// does (the dice's roll, the pawn's choice, the popup's buttons), so the rules and an open
/// dialog's hold on the board apply alike.
class MatchKeys : public platform::Behaviour {
public:
    platform::SpriteRef ring = nullptr;
    /// What the keys act on now (none: nothing chosen yet).
    platform::NodeRef focused;

    static void describe(platform::Describer<MatchKeys>& d);
    void update() override;
    void onGui() override;

private:
    /// The die popup of the turn's colour that is open, or null.
    platform::Node* openPopup();
    std::vector<platform::Node*> pawnsThatMayMove();
    platform::Node* diceOfTurn() const;
    void popupKeys(platform::Node& popup);
    void boardKeys();

    Partner<ViewController> board_{kBoardNode};
};

}  // namespace game

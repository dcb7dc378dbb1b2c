#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace game {

/// The main menu's two decorative dice: every 2.5 seconds they get new faces, roll (the node's
/// animation, trigger "new", with its sound) and land on one of their resting spots. The node
/// carries the roll animation and the sound source.
class MainMenueScript : public platform::Behaviour {
public:
    /// Dice faces; a roll shows entries 1 to 5.
    std::vector<platform::SpriteRef> dice;
    /// Resting spots of each die; a roll uses entries 1 to 5, the same entry as its face.
    std::vector<platform::NodeRef> dice1Pos, dice2Pos;
    platform::NodeRef dice1, dice2;
    /// While this dialog is open, the back key quits the app; otherwise the key is left to the
    /// menu's dialog handler, which opens the rate or quit dialog.
    platform::NodeRef quitdialog;

    static void describe(platform::Describer<MainMenueScript>& d);
    void start() override;
    void update() override;

    /// Target of the repeating delayed call: new faces and a roll.
    void fun();
    /// Event of the roll animation: the dice land shortly after, and the animation may play again
    /// two seconds later.
    void Placement();
    void DicePositioning();
    void EnableAnim();

private:
    void setAnimating(bool on);

    int i = 0;
    int j = 0;
};

}  // namespace game

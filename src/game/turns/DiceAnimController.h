#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/state/MatchState.h"
#include "platform/components/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// One colour's pair of dice: the ready cue, the roll tap, the roll itself and its report to the
/// turn manager. Children by index: 0 and 1 the faces of die 1 and die 2, 2 and 3 the rolling sprites.
class DiceAnimController : public platform::Behaviour {
public:
    platform::ComponentRef<platform::Animator> DiceGlowAnimator;
    platform::ComponentRef<platform::Animator> rotatorAnimator;
    platform::ComponentRef<platform::Animator> colorDiceAnimator;
    /// One controller per dice style: 0 white, 1 gray, 2 golden.
    std::vector<platform::ControllerRef> animator;
    /// Faces of each style; entry n shows the value n + 1.
    std::vector<platform::SpriteRef> diceImgWhite, diceImgGray, diceImgGolden;
    /// The face set in use.
    std::vector<platform::SpriteRef> changeDiceImg;
    /// A roll has been drawn and its faces are shown.
    bool hasClicked = false;

    static void describe(platform::Describer<DiceAnimController>& d);
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    /// The dice wait for a roll.
    void DiceInputClickEvent();
    /// The player rolls (a tap on the dice, or the keyboard): starts the roll when the dice wait
    /// for one and no dialog is open.
    void PlayerRoll();
    /// Shows the rolling sprites in place of the faces (before a roll the tap did not start).
    void HandleChilds();
    /// Called by each colour's roll animation at its end.
    void RollDiceRed();
    void RollDiceBlue();
    void RollDiceYellow();
    void RollDiceGreen();
    /// Called by the roll animation: the node's own picture goes away while the dice roll.
    void LayerDown();
    /// Hands the roll to the turn manager.
    void CallManager();
    /// The next roll of these dice shows `dieOne` and `dieTwo` instead of drawing them (a scripted
    /// session arranging a position); the roll goes on as any other. Throws DataError for a value
    /// that is not a face.
    void showOnNextRoll(int dieOne, int dieTwo);

private:
    void applyDiceStyle();
    void showReadyCue();
    void refreshFaces();
    void startRollOnTap();
    void showRolling(bool rolling);
    void setFaces();
    /// Draws and shows a roll; Red's animation draws die 2 first.
    void rollDice(bool dieTwoFirst);

    int i = 0;
    int k = 0;
    std::optional<std::pair<int, int>> arrangedRoll_;  // faces from 0, as i and k
};

}  // namespace game

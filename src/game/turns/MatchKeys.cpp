/*
 * Plays a person's turn from the keyboard. While the seat in turn is a person's and no dialog is
 * open, update() hands the keys to an open die popup, else to waiting dice, else to the pawns that
 * may move. The handlers share `focused`, which onGui() then rings. The turn's own state is read
 * afresh from the match and pawn flags, so nothing here has to be told when a roll or a move ends.
 */
#include "game/turns/MatchKeys.h"

#include <string>

#include "game/board/Coin.h"
#include "game/board/ViewController.h"
#include "game/state/FocusRing.h"
#include "game/state/MatchState.h"
#include "game/turns/DiceAnimController.h"
#include "platform/components/KeyboardTargets.h"
#include "platform/components/UiButton.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {
namespace {

using platform::Input;
using platform::Key;
using platform::Node;

bool humanInTurn() { return seatOf(CoinStatics::CurrentTurn) == PlayerState::User; }

bool pressable(const Node* button) {
    const auto* b = button ? button->get<platform::UiButton>() : nullptr;
    return b && b->enabled() && b->interactable && button->activeInHierarchy();
}

/// The pressable die button of the popup whose die shows the digit pressed this frame, if any:
/// the popup's first button is die 1, its second die 2.
Node* buttonShowingKeyDown(const Node& popup) {
    static constexpr Key kDigits[] = {Key::One, Key::Two, Key::Three, Key::Four, Key::Five, Key::Six};
    const int values[] = {AppController::DiceRandomNumber, AppController::DiceRandomNUmber2};
    for (std::size_t die = 0; die < 2 && die < popup.childCount(); ++die) {
        Node* button = popup.child(die);
        const int value = values[die];
        // The range test must come first: a spent die holds 0 and would index kDigits at -1. With
        // dice 3 and 5, the 5 key matches kDigits[4] on the second button; on a double the first
        // pressable button wins.
        if (value >= 1 && value <= 6 && pressable(button) && Input::keyDown(kDigits[value - 1])) return button;
    }
    return nullptr;
}

}  // namespace

void MatchKeys::describe(platform::Describer<MatchKeys>& d) {
    d.field("ring", &MatchKeys::ring);
    d.field("focused", &MatchKeys::focused);
}

void MatchKeys::update() {
    FocusRing::followInput();
    if (AppController::_isDialogue || !humanInTurn()) {
        focused = {};
        return;
    }
    // The popup goes before the board because its pawn still has a die flag raised, and
    // boardKeys() would choose that pawn again. Returning here also keeps one Enter from choosing
    // a pawn and pressing its die in the same update.
    if (Node* popup = openPopup()) return popupKeys(*popup);
    boardKeys();
}

std::vector<Node*> MatchKeys::pawnsThatMayMove() {
    std::vector<Node*> pawns;
    ViewController* board = board_.get();
    if (!board) return pawns;
    for (const platform::NodeRef& ref : board->coinsOf(CoinStatics::CurrentTurn))
        if (const Coin* pawn = coinOn(ref); pawn && ref->activeInHierarchy() && (pawn->TakeInput || pawn->TakeInput2))
            pawns.push_back(ref.get());
    return pawns;
}

// Only pawns with a raised die flag are searched, and child 0 counts as the popup.
Node* MatchKeys::openPopup() {
    for (Node* pawn : pawnsThatMayMove())
        if (Node* popup = pawn->childCount() > 0 ? pawn->child(0) : nullptr; popup && popup->activeSelf()) return popup;
    return nullptr;
}

Node* MatchKeys::diceOfTurn() const {
    return platform::Engine::current().find(std::string("Dice") + colourName(CoinStatics::CurrentTurn));
}

void MatchKeys::popupKeys(Node& popup) {
    // The popup's buttons in scene order: die 1, then die 2.
    platform::Engine& engine = platform::Engine::current();
    std::vector<Node*> buttons;
    for (std::size_t i = 0; i < popup.childCount(); ++i)
        if (pressable(popup.child(i))) buttons.push_back(popup.child(i));
    // A digit presses the die that shows it, wherever that die sits.
    if (Node* die = buttonShowingKeyDown(popup)) {
        engine.pressButton(die);
        return;
    }
    Node* now = FocusRing::walk(buttons, focused.get());
    // With no focus from the walk, the first button takes it, so Enter has a target at once.
    if (!now && !buttons.empty()) now = buttons.front();
    focused = now ? now->ref() : platform::NodeRef{};
    if (now && Input::keyDown(Key::Enter)) engine.pressButton(now);
}

void MatchKeys::boardKeys() {
    const bool act = Input::keyDown(Key::Space) || Input::keyDown(Key::Enter);
    if (AppController::isDiceReadyToRoll) {
        // An empty focus makes onGui() ring the dice instead.
        focused = {};
        const Node* dice = act ? diceOfTurn() : nullptr;
        if (auto* controller = dice ? dice->get<DiceAnimController>() : nullptr) controller->PlayerRoll();
        return;
    }
    const auto pawns = pawnsThatMayMove();
    Node* now = FocusRing::walk(pawns, focused.get());
    if (!now && !pawns.empty()) now = pawns.front();
    focused = now ? now->ref() : platform::NodeRef{};
    // The list holds only nodes with a Coin, so coinOn() finds one here.
    if (act && now) coinOn(now)->PawnChosen();
}

void MatchKeys::onGui() {
    if (AppController::_isDialogue || !humanInTurn()) return;
    const Node* target = focused.get();
    if (!target && AppController::isDiceReadyToRoll) target = diceOfTurn();
    if (!target || !target->activeInHierarchy()) return;
    if (const auto rect = platform::screenRectOf(platform::Engine::current(), *target))
        FocusRing::drawAround(*rect, ring);
}

}  // namespace game

using game::MatchKeys;
DT_REGISTER_CLASS(MatchKeys);

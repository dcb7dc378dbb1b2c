/*
 * Prepares a die button when its popup opens: it finds the pawn two levels up, reads whether that
 * pawn may use this die, and makes the button pressable and its label visible to match, with the
 * shared die value as text.
 */
#include "game/board/ButtonScripts.h"

#include <string>

#include "game/board/Coin.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiText.h"
#include "platform/components/UiImage.h"
#include "platform/components/UiButton.h"
#include "platform/core/Node.h"

namespace game {

void ButtonScripts::describe(platform::Describer<ButtonScripts>& d) {
    d.field("isFirstButton", &ButtonScripts::isFirstButton);
}

void ButtonScripts::onEnable() {
    platform::Node& self = *node();
    // Switched off before the pawn is looked up, so the image stays hidden even when the method
    // returns early.
    if (auto* image = self.get<platform::UiImage>()) image->setEnabled(false);
    // button -> popup -> pawn
    const platform::Node* popup = self.parent();
    const Coin* pawn = coinOn(popup ? popup->parent() : nullptr);
    if (!pawn) return;
    const bool pressable = isFirstButton ? pawn->TakeInput : pawn->TakeInput2;
    const int dieValue = isFirstButton ? AppController::DiceRandomNumber : AppController::DiceRandomNUmber2;
    if (auto* button = self.get<platform::UiButton>()) button->interactable = pressable;
    const platform::Node* label = self.child(0);
    if (auto* text = label ? label->get<platform::UiText>() : nullptr) {
        text->setEnabled(pressable);
        text->text = std::to_string(dieValue);
    }
}

}  // namespace game

using game::ButtonScripts;
DT_REGISTER_CLASS(ButtonScripts);

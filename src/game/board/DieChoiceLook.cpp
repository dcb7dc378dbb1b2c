#include "game/board/DieChoiceLook.h"

#include <string>

#include "game/board/Coin.h"
#include "game/rules/Rules.h"
#include "game/turns/DiceAnimController.h"
#include "platform/components/UiImage.h"
#include "platform/components/UiText.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {
namespace {

using platform::Node;

constexpr std::size_t kLabelChild = 0, kFaceChild = 1;
constexpr platform::Color kOnFace{0.15f, 0.2f, 0.22f, 1};  // the house's text on light
constexpr platform::Color kOnButton{1, 1, 1, 1};

/// The face of `value` in the dice style the pawn's seat rolls with, or null for a bonus move.
platform::SpriteRef faceFor(PawnType colour, int value) {
    const Node* dice = platform::Engine::current().findAny(std::string("Dice") + colourName(colour));
    const auto* controller = dice ? dice->get<DiceAnimController>() : nullptr;
    if (!controller || value < 1 || value > static_cast<int>(controller->changeDiceImg.size())) return nullptr;
    return controller->changeDiceImg[static_cast<std::size_t>(value - 1)];
}

}  // namespace

void DieChoiceLook::describe(platform::Describer<DieChoiceLook>& d) {
    d.field("isFirstButton", &DieChoiceLook::isFirstButton);
    d.field("keyLabelY", &DieChoiceLook::keyLabelY);
    d.field("keyLabelSize", &DieChoiceLook::keyLabelSize);
    d.field("bonusLabelSize", &DieChoiceLook::bonusLabelSize);
}

void DieChoiceLook::awake() { slot_ = node()->localPosition(); }

void DieChoiceLook::onEnable() {
    Node& self = *node();
    const Node* popup = self.parent();
    const Coin* pawn = coinOn(popup ? popup->parent() : nullptr);
    if (!pawn) return;
    const bool mine = isFirstButton ? pawn->TakeInput : pawn->TakeInput2;
    const bool other = isFirstButton ? pawn->TakeInput2 : pawn->TakeInput;
    // A die the pawn cannot use takes no room (nor taps); a lone die moves to the middle.
    self.setLocalScale(mine || !other ? platform::Vec3{1, 1, 1} : platform::Vec3{0, 0, 0});
    self.setLocalPosition(mine && !other ? platform::Vec3{0, slot_.y, slot_.z} : slot_);

    const int value = isFirstButton ? AppController::DiceRandomNumber : AppController::DiceRandomNUmber2;
    const platform::SpriteRef face = mine ? faceFor(pawn->PawnColor, value) : nullptr;
    if (Node* faceNode = self.child(kFaceChild))
        if (auto* picture = faceNode->get<platform::UiImage>()) {
            picture->sprite = face;
            picture->setEnabled(face != nullptr);
        }
    // A bonus move is a plain button with its number: the button's own picture, which its
    // ButtonScripts has just switched off, comes back for it.
    if (auto* plain = self.get<platform::UiImage>()) plain->setEnabled(mine && !face);
    Node* labelNode = self.child(kLabelChild);
    if (auto* label = labelNode ? labelNode->get<platform::UiText>() : nullptr) {
        label->fontSize = face ? keyLabelSize : bonusLabelSize;
        label->color = face ? kOnFace : kOnButton;
        labelNode->setLocalPosition({0, face ? keyLabelY : 0.0f, 0});
    }
}

}  // namespace game

using game::DieChoiceLook;
DT_REGISTER_CLASS(DieChoiceLook);

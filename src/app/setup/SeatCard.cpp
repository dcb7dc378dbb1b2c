/*
 * Keeps one seat's card in step with the match record. Each frame update pairs the seat's state
 * with the chosen look and compares that with the pair last drawn. Only a difference reaches show,
 * which sets the picture, tint, badges, avatar and plates together.
 */
#include "app/setup/SeatCard.h"

#include "app/setup/NodeSprite.h"
#include "app/setup/SeatRecord.h"
#include "platform/core/Node.h"

namespace game {
namespace {

constexpr platform::Color kInPlayTint{1, 1, 1, 1};

}  // namespace

void SeatCard::describe(platform::Describer<SeatCard>& d) {
    d.field("isGreen", &SeatCard::isGreen);
    d.field("isRed", &SeatCard::isRed);
    d.field("isBlue", &SeatCard::isBlue);
    d.field("isYellow", &SeatCard::isYellow);
    d.field("User", &SeatCard::User);
    d.field("Cpu", &SeatCard::Cpu);
    d.field("None", &SeatCard::None);
    d.field("avatar", &SeatCard::avatar);
    d.field("personPlate", &SeatCard::personPlate);
    d.field("cpuPlate", &SeatCard::cpuPlate);
    d.field("Classic", &SeatCard::Classic);
    d.field("Festive", &SeatCard::Festive);
}

// The first flag set wins, in the order green, red, blue, and a card with no flag counts as
// yellow.
PawnType SeatCard::seat() const {
    if (isGreen) return PawnType::Green;
    if (isRed) return PawnType::Red;
    if (isBlue) return PawnType::Blue;
    return PawnType::Yellow;
}

void SeatCard::update() {
    // Asked every frame, redrawn only when the seat or the look has changed.
    const std::pair<PlayerState, bool> now{setup::seatStateOf(seat()), AppController::IsLudo2};
    // shown_ starts empty and an empty optional equals no pair, so the first update always draws.
    if (shown_ == now) return;
    shown_ = now;
    show(now.first, now.second);
}

void SeatCard::show(PlayerState state, bool festive) {
    // A look without a picture of its own leaves the card's present sprite in place.
    if (platform::SpriteRef card = festive ? Festive : Classic) setup::showSprite(node(), card);
    // Both tints are written, because a seat that fills again must lose its grey.
    setup::tintSprite(node(), state == PlayerState::None ? setup::kEmptySeatTint : kInPlayTint);
    setup::setActive(User, state == PlayerState::User);
    setup::setActive(Cpu, state == PlayerState::Cpu);
    setup::setActive(None, state == PlayerState::None);
    setup::setActive(avatar, state != PlayerState::None);
    setup::setActive(personPlate, state == PlayerState::User);
    setup::setActive(cpuPlate, state == PlayerState::Cpu);
}

}  // namespace game

using game::SeatCard;
DT_REGISTER_CLASS(SeatCard);

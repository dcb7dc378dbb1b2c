/*
 * Gives set-up code two kinds of access: references to a seat's global state and pictures, picked
 * by colour, and calls on what a node's sprite renderer shows. The seat functions return the
 * global itself, so an assignment changes the match record at once. The node functions go through
 * one lookup that gives nullptr for a missing node or renderer, so a read then yields nullptr and
 * a write does nothing.
 */
#include "app/setup/Seats.h"

#include "platform/components/SpriteRenderer.h"
#include "platform/core/Node.h"

namespace game::setup {

PlayerState& seatStateOf(PawnType colour) {
    // The order of the arguments, green, yellow, red, blue, is the same in all four lookups and
    // has to stay so.
    return byColour(colour, UserSelectionStatics::GreenPlayerState, UserSelectionStatics::YellowPlayerState,
                    UserSelectionStatics::RedPlayerState, UserSelectionStatics::BluePlayerState);
}

platform::SpriteRef& avatarOf(PawnType colour) {
    return byColour(colour, AppController::greenUserIcon, AppController::yellowUserIcon, AppController::redUserIcon,
                    AppController::blueUserIcon);
}

platform::SpriteRef& humanPlateOf(PawnType colour) {
    return byColour(colour, AppController::greenUserName, AppController::yellowUserName, AppController::redUserName,
                    AppController::blueUserName);
}

platform::SpriteRef& cpuPlateOf(PawnType colour) {
    return byColour(colour, AppController::greenUserNameCPU, AppController::yellowUserNameCPU,
                    AppController::redUserNameCPU, AppController::blueUserNameCPU);
}

namespace {
platform::SpriteRenderer* rendererOf(const platform::Node* n) {
    return n ? n->get<platform::SpriteRenderer>() : nullptr;
}
}  // namespace

platform::SpriteRef spriteShownBy(const platform::Node* n) {
    const auto* renderer = rendererOf(n);
    return renderer ? renderer->sprite : nullptr;
}

void showSprite(platform::Node* n, platform::SpriteRef sprite) {
    if (auto* renderer = rendererOf(n)) renderer->sprite = sprite;
}

void setSpriteShown(platform::Node* n, bool shown) {
    if (auto* renderer = rendererOf(n)) renderer->setEnabled(shown);
}

void tintSprite(platform::Node* n, platform::Color tint) {
    if (auto* renderer = rendererOf(n)) renderer->color = tint;
}

}  // namespace game::setup

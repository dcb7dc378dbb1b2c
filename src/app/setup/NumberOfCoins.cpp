/*
 * Turns a tap on a pawn-count button into the match's pawn count, kept in a static that the
 * buttons share. A tap while a dialogue is open changes nothing.
 */
#include "app/setup/NumberOfCoins.h"

#include "app/setup/NodeSprite.h"
#include "game/state/MatchState.h"
#include "game/state/Utility.h"
#include "platform/core/Node.h"

namespace game {

void NumberOfCoins::describe(platform::Describer<NumberOfCoins>& d) {
    d.field("number", &NumberOfCoins::number);
    d.field("onSprites", &NumberOfCoins::onSprites);
    d.field("offSprites", &NumberOfCoins::offSprites);
}

void NumberOfCoins::start() {
    tapArea_ = node()->get<platform::Collider2D>();
    // Resets the shared count to the default rather than to this button's `number`, so the order
    // in which buttons start does not matter.
    AppController::NumOfCoins = rules::kDefaultPawns;
}

void NumberOfCoins::update() {
    if (!Utility::isClicked_2D(tapArea_) || AppController::_isDialogue) return;
    AppController::NumOfCoins = number;
    for (const platform::NodeRef& n : onSprites) setup::setSpriteShown(n.get(), true);
    for (const platform::NodeRef& n : offSprites) setup::setSpriteShown(n.get(), false);
}

}  // namespace game

using game::NumberOfCoins;
DT_REGISTER_CLASS(NumberOfCoins);

#pragma once

#include <initializer_list>
#include <utility>

#include "game/state/MatchState.h"
#include "platform/core/Assets.h"

namespace platform {
class Node;
}

namespace game::setup {

/// A behaviour's colour flag paired with the seat it names, walked in the order a step needs.
using SeatFlag = std::pair<bool, PawnType>;

/// Calls `step` for every seat whose flag is set, in the order given.
template <class Step>
void forEachFlaggedSeat(std::initializer_list<SeatFlag> flags, Step step) {
    for (const auto& [set, colour] : flags)
        if (set) step(colour);
}

/// The seat state of a colour, to write it.
PlayerState& seatStateOf(PawnType colour);
/// The avatar, human name plate and CPU name plate of a seat, to write or copy them.
platform::SpriteRef& avatarOf(PawnType colour);
platform::SpriteRef& humanPlateOf(PawnType colour);
platform::SpriteRef& cpuPlateOf(PawnType colour);

/// The sprite a node shows (nullptr without a sprite renderer), and a way to change it.
platform::SpriteRef spriteShownBy(const platform::Node* n);
void showSprite(platform::Node* n, platform::SpriteRef sprite);
/// Switches the node's sprite display on or off, leaving its sprite as it is.
void setSpriteShown(platform::Node* n, bool shown);
void tintSprite(platform::Node* n, platform::Color tint);

}  // namespace game::setup

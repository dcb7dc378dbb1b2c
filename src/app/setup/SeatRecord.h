#pragma once

#include <initializer_list>
#include <utility>

#include "game/state/MatchState.h"
#include "platform/core/Assets.h"

/// A seat's entries in the match record, as the set-up screen writes and shows them.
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

}  // namespace game::setup

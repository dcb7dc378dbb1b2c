/*
 * Copies a seat's picture from the seat record onto this node's sprite. The base class owns the
 * timing and the seat flags, and each concrete mirror supplies pictureOf to choose the avatar, the
 * human name plate or the computer's name plate. Both timings end in Fun: update calls it each
 * frame unless isGP is set, and start schedules one delayed call.
 */
#include "app/setup/SeatMirrors.h"

#include "app/setup/NodeSprite.h"
#include "app/setup/SeatRecord.h"
#include "platform/core/Node.h"

namespace game {
namespace {
// The game scene's mirrors wait for the scene's first frames to pass before their one copy.
constexpr float kGameCopyDelaySeconds = 0.2f;
}  // namespace

template <class Mirror>
void SeatMirror::describeMirror(platform::Describer<Mirror>& d) {
    using Flag = bool Mirror::*;
    // The cast restates an inherited field as a member of the concrete mirror, the class being
    // described.
    d.field("isGreen", static_cast<Flag>(&SeatMirror::isGreen));
    d.field("isRed", static_cast<Flag>(&SeatMirror::isRed));
    d.field("isBlue", static_cast<Flag>(&SeatMirror::isBlue));
    d.field("isYellow", static_cast<Flag>(&SeatMirror::isYellow));
    d.field("isGP", static_cast<Flag>(&SeatMirror::isGP));
    // This name is what start passes to invoke, so renaming one means renaming the other.
    d.method("Fun", static_cast<void (Mirror::*)()>(&SeatMirror::Fun));
}

// Scheduled whatever isGP says. With isGP set it is the one copy, made 0.2 seconds after start, so
// later changes to the seat do not show; without it, the call just repeats what update already
// does.
void SeatMirror::start() { invoke("Fun", kGameCopyDelaySeconds); }

void SeatMirror::update() {
    // Copying every frame lets a set-up mirror follow the player's choices with no notification
    // from the code that changes the seat.
    if (!isGP) Fun();
}

// Replaces the sprite and leaves the renderer's enabled state and tint alone, so a hidden node
// stays hidden.
void SeatMirror::Fun() {
    setup::forEachFlaggedSeat({{isGreen, PawnType::Green}, {isRed, PawnType::Red}, {isYellow, PawnType::Yellow},
                               {isBlue, PawnType::Blue}},
                              [this](PawnType seat) { setup::showSprite(node(), pictureOf(seat)); });
}

void ShowIconsUserSelection::describe(platform::Describer<ShowIconsUserSelection>& d) { describeMirror(d); }
platform::SpriteRef ShowIconsUserSelection::pictureOf(PawnType seat) const { return setup::avatarOf(seat); }

void ShowNameUserSelection::describe(platform::Describer<ShowNameUserSelection>& d) { describeMirror(d); }
platform::SpriteRef ShowNameUserSelection::pictureOf(PawnType seat) const { return setup::humanPlateOf(seat); }

void ShowCpuNameSelection::describe(platform::Describer<ShowCpuNameSelection>& d) { describeMirror(d); }
platform::SpriteRef ShowCpuNameSelection::pictureOf(PawnType seat) const { return setup::cpuPlateOf(seat); }

}  // namespace game

using game::ShowCpuNameSelection;
using game::ShowIconsUserSelection;
using game::ShowNameUserSelection;
DT_REGISTER_CLASS(ShowIconsUserSelection);
DT_REGISTER_CLASS(ShowNameUserSelection);
DT_REGISTER_CLASS(ShowCpuNameSelection);

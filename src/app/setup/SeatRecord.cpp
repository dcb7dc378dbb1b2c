/*
 * Turns a seat's colour into a writable reference to that seat's global entry, so a caller assigns
 * through the returned reference and needs no branch on colour of its own.
 */
#include "app/setup/SeatRecord.h"

namespace game::setup {

PlayerState& seatStateOf(PawnType colour) {
    // Each call here passes green, yellow, red, blue in that order; two arguments swapped would
    // hand out another seat's entry.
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

}  // namespace game::setup

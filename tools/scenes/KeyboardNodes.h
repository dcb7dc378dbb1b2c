// The keyboard's node, as each screen with buttons places it (written by keyboard_nodes.cpp).
#pragma once

#include "SceneBuilder.h"

namespace scenes {

/// The root "Keyboard": Tab, the arrows and Enter over the screen's buttons, with the focus ring.
/// In a match (`inMatch`) it also carries the match's keys (dice, pawns, die popup) and leaves
/// the screen's buttons to the keys only while a dialog is open.
json keyboardRoot(bool inMatch);

}  // namespace scenes

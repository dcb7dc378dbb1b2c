// The game-over dialog's Dice view and the button that opens it (written by dice_view_nodes.cpp);
// docs/dice-stats.md says what the view shows.
#pragma once

#include <string>

#include "SceneBuilder.h"

namespace scenes {

/// The die button in the corner of the game-over panel that opens the view at `viewPath`.
json diceViewButton(const std::string& viewPath);

/// The view itself: a dialog named "DiceView" (for the world layer at `parentPath`) with a row per
/// seat (a bar chart of its faces, its doubles, its fairness line), a line for all matches and a
/// Back button.
json diceViewDialog(const std::string& parentPath);

}  // namespace scenes

/*
 * Registers a class whose whole behaviour is inherited from DialogFlagHolder.
 */
#include "app/dialogs/DialogBoxes.h"

namespace game {

void DialogBoxes::describe(platform::Describer<DialogBoxes>&) {}

}  // namespace game

using game::DialogBoxes;
DT_REGISTER_CLASS(DialogBoxes);

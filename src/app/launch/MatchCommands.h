#pragma once

namespace platform {
class DriveSession;
}

namespace launch {

/// Adds the drive commands that arrange a match the way a player would reach it, which the
/// engine's protocol cannot know: `roll D1 D2` (the next roll of the seat in turn shows D1 and
/// D2) and `place PAWN CELL` (a pawn stands on a cell as a walk leaves it). Every drive session
/// of the game has them.
void addMatchCommands(platform::DriveSession& session);

}  // namespace launch

#pragma once

namespace platform {
class Node;
}

namespace game {

// A position arranged the way a player would reach it, for scripted sessions (the drive
// protocol's `roll` and `place`). Each throws platform::DataError with a plain reason when it
// cannot be done, and changes nothing then.

/// The next roll of the seat in turn shows `dieOne` and `dieTwo`: its dice roll as ever (a tap,
/// a key, the CPU), play their animation and sound, count the roll and hand it to the turn
/// manager; only the drawing of the faces is skipped. Refused before the turn manager's first
/// frame, when no seat is in turn yet.
void arrangeNextRoll(int dieOne, int dieTwo);

/// Puts `pawn` on cell `cell` of its colour's track (or home column) at once, as the end of a
/// walk leaves it: both tile positions, the cell it stands on, its place on screen, whether it is
/// in its home column, and a blockade with a pawn of its colour already there. Pawns sharing the
/// cell are not spread, and an opponent there is not captured.
void placePawn(platform::Node& pawn, int cell);

}  // namespace game

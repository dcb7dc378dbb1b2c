#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <span>

#include "game/state/MatchState.h"

/// The rules of the race in one place: the numbers they fix, the turn order, the colour orders
/// that show on the table, the index plan of each colour and the walk over it. The board, the turn
/// manager, the CPU seat and the simulator all ask here, so they cannot disagree.
namespace game::rules {

/// A pawn leaves its yard with this die (or, by the rule switch, with two dice adding up to it).
inline constexpr int kExitValue = 5;
/// Bonus moves: for capturing, and for bringing a pawn onto its final cell.
inline constexpr int kCaptureBonus = 20;
inline constexpr int kHomeBonus = 10;
/// Pawns a colour plays with: the set-up screen offers kFewestPawns to kMaxPawns; any other count
/// plays the default. Every colour has kMaxPawns pawns on the table (and in a saved match), of
/// which the first ones a match plays take part.
inline constexpr int kFewestPawns = 2;
inline constexpr int kMaxPawns = 4;
inline constexpr int kDefaultPawns = 4;
/// The count a match plays with when `chosen` was asked for.
constexpr int pawnCountFor(int chosen) { return chosen >= kFewestPawns && chosen <= kMaxPawns ? chosen : kDefaultPawns; }

// The rule switches of the set-up screen, as the match reads them. Each is on when the process
// starts. (The safe-cell switch only dresses the board: a safe cell is safe either way. The
// capture switch, MustKillAnOpponent, is lowered as every match starts; the match keeps what it
// said then in CaptureBeforeHome.)

/// A double lets its seat roll again once both dice are spent.
inline bool doubleRollsAgain() { return AppController::SixGivesAnotherTurn; }
/// Two dice adding up to the exit value may bring a pawn out of its yard.
inline bool diceSumBringsOut() { return AppController::SixAlsoBringsCoinOut; }
/// A capture earns the capture bonus move.
inline bool captureEarnsBonus() { return AppController::TurnOnKilling; }
/// Bringing a pawn onto its final cell earns the home bonus move.
inline bool homecomingEarnsBonus() { return AppController::TurnOnReachingHome; }
/// A pawn may enter its home column only once its colour has captured in this match; until then
/// it walks on past its turn, round the track again.
inline bool captureBeforeHome() { return AppController::CaptureBeforeHome; }
/// Whether a colour's pawns may turn into their home column, by whether the colour has captured.
inline bool homeColumnOpen(bool colourHasCaptured) { return colourHasCaptured || !captureBeforeHome(); }

/// Cells of the shared track; after the last one the count starts again at 1.
inline constexpr int kTrackLength = 52;
/// The faces of a die: 1 to kDieFaces.
inline constexpr int kDieFaces = 6;
/// What a die of the match may hold: 0 once spent, a face, or a bonus move's value.
inline constexpr bool isDieValue(int v) {
    return (v >= 0 && v <= kDieFaces) || v == kHomeBonus || v == kCaptureBonus;
}
/// Steps from a start cell to the final cell: 50 along the track and 6 up the home column. No
/// legal move is longer, so a die value above it is never offered (and never overflows).
inline constexpr int kRaceLength = 56;

/// Turns pass Red → Blue → Yellow → Green → Red.
inline constexpr std::array<PawnType, 4> kTurnOrder = {PawnType::Red, PawnType::Blue, PawnType::Yellow,
                                                       PawnType::Green};
PawnType nextInTurn(PawnType colour);
PawnType previousInTurn(PawnType colour);

// Colour orders the rules fix. They show on the table (which pawn of a stack moves by how much,
// which dice go dark first), so keep each as it is even where another order looks tidier.

/// Pawns sharing a cell are listed by pawn index, then in this colour order.
inline constexpr std::array<PawnType, 4> kStackListOrder = {PawnType::Red, PawnType::Green, PawnType::Blue,
                                                            PawnType::Yellow};
/// Match start: the dice of seats nobody taps are switched off in this order.
inline constexpr std::array<PawnType, 4> kDiceLockOrder = {PawnType::Red, PawnType::Green, PawnType::Yellow,
                                                           PawnType::Blue};
/// Passing the turn: the four dice nodes go dark in this order.
inline constexpr std::array<PawnType, 4> kDiceDarkOrder = {PawnType::Green, PawnType::Blue, PawnType::Red,
                                                           PawnType::Yellow};
/// Board set-up: pawns are dressed by pawn index, then in this colour order.
inline constexpr std::array<PawnType, 4> kDressOrder = {PawnType::Red, PawnType::Yellow, PawnType::Green,
                                                        PawnType::Blue};
/// End of a selection phase: pawns are calmed by pawn index, then in this colour order.
inline constexpr std::array<PawnType, 4> kSelectionEndOrder = {PawnType::Red, PawnType::Yellow, PawnType::Blue,
                                                               PawnType::Green};
/// A pawn's popup opens: every selection cue stops, by pawn index, then in this colour order.
inline constexpr std::array<PawnType, 4> kCueStopOrder = {PawnType::Red, PawnType::Blue, PawnType::Green,
                                                          PawnType::Yellow};
/// After a move of `mover`'s colour, the other colours' pawns on its cell are captured in this
/// order; the CPU looks for victims in its own order (which one it finds first changes nothing).
std::array<PawnType, 3> captureOrderAfter(PawnType mover);
std::array<PawnType, 3> cpuVictimOrderOf(PawnType mover);

/// The pawns of a colour that take part: the first NumOfCoins entries of an array of this size.
std::size_t pawnsInPlay(std::size_t arraySize);

/// Whether two dice add up to the exit value (any int values, without overflow).
constexpr bool diceAddUpToExit(int dieOne, int dieTwo) {
    return static_cast<long long>(dieOne) + static_cast<long long>(dieTwo) == kExitValue;
}

/// The cells of one colour: the shared track 1 … trackEnd, its start cell and last track cell
/// there, and its own home column homeStart … finalCell.
struct IndexPlan {
    int start = 0;
    int lastTrackCell = 0;
    int homeStart = 0;
    int finalCell = 0;
    int trackEnd = kTrackLength;

    bool operator==(const IndexPlan&) const = default;
};

/// The plan the game scene gives each colour (docs/board.md).
constexpr IndexPlan indexPlanOf(PawnType colour) {
    switch (colour) {
        case PawnType::Red: return {.start = 2, .lastTrackCell = 52, .homeStart = 53, .finalCell = 58};
        case PawnType::Blue: return {.start = 15, .lastTrackCell = 13, .homeStart = 59, .finalCell = 64};
        case PawnType::Yellow: return {.start = 28, .lastTrackCell = 26, .homeStart = 65, .finalCell = 70};
        case PawnType::Green: break;
    }
    return {.start = 41, .lastTrackCell = 39, .homeStart = 71, .finalCell = 76};
}

/// Whether `cell` lies on the colour's own way round: its track cells from its start cell to its
/// last track cell (wrapping where the start lies above the last), or its home column.
constexpr bool onOwnPath(const IndexPlan& plan, int cell) {
    if (cell >= plan.homeStart && cell <= plan.finalCell) return true;
    if (plan.start <= plan.lastTrackCell) return cell >= plan.start && cell <= plan.lastTrackCell;
    return (cell >= plan.start && cell <= plan.trackEnd) || (cell >= 1 && cell <= plan.lastTrackCell);
}

/// Whether a pawn of that plan may stand on `cell`: a cell of its own way round, or, in a match
/// played with the capture-before-home rule, any track cell (a pawn going round again passes the
/// cells before its start).
constexpr bool mayStandOn(const IndexPlan& plan, int cell, bool captureRule) {
    return onOwnPath(plan, cell) || (captureRule && cell >= 1 && cell <= plan.trackEnd);
}

/// The cells a walk visits, in order; the last is where it ends. Empty: no such move.
class Walk {
public:
    std::span<const int> cells() const { return {cells_.data(), count_}; }
    bool empty() const { return count_ == 0; }
    int end() const { return count_ == 0 ? 0 : cells_[count_ - 1]; }

private:
    friend Walk walk(const IndexPlan&, int, int, bool);
    friend Walk walkOnTrack(int, int, int);
    void visit(int cell) { cells_[count_++] = cell; }

    // Every step visits one cell, and no walk is longer than a race.
    std::array<int, kRaceLength> cells_{};
    std::size_t count_ = 0;
};

/// The walk of a pawn of that plan standing on `from` that is given `steps` steps, as the pawn
/// walks it: on its last lap it turns from its last track cell into its home column (stopping on
/// the final cell, however many steps are left); on its outer lap it goes on from cell 1 after
/// the track end. Empty when the roll evaluation offers no such move: `from` is not a board cell
/// short of the final cell, `steps` is below 1, or `from` + `steps` passes the final cell's index
/// (the index test the roll evaluation makes; see docs/board.md for where it is exact). While
/// `homeOpen` is false a pawn on the track walks it as on its outer lap: past its turn, round again.
Walk walk(const IndexPlan& plan, int from, int steps, bool homeOpen = true);
/// A walk along the shared track only, counting on from 1 after `trackEnd`; empty when `from` is
/// not a track cell or `steps` is out of the race's range.
Walk walkOnTrack(int from, int trackEnd, int steps);

/// Whether a walk over these cells lands on or passes a blockade of the table (slots above 0 hold
/// a blockade's cell). Only shared-track cells count: a home column is one colour's own, and the
/// stacks on its final cell never hold that colour's next pawn back.
bool reachesBlockade(std::span<const int> cells, std::span<const int> blockedIndexes, int trackEnd);

/// What the roll evaluation finds of one pawn and one die: free to walk it, or what stops it.
enum class WalkCheck {
    Free,
    NoDie,     // the die is spent (or no die at all): nothing to judge
    TooFar,    // the rules know no such walk: it would pass the final cell
    Blockade,  // the walk lands on or passes a blockade of the table
};

/// The walk test and the blockade test in one: `walk` from `from` with `steps` (and `homeOpen`),
/// then `reachesBlockade` over its cells.
WalkCheck checkWalk(const IndexPlan& plan, int from, int steps, std::span<const int> blockedIndexes, int trackEnd,
                    bool homeOpen = true);


/// Why a roll gave the seat in turn nothing to move, as the evaluation found it.
enum class NoMoveReason {
    NoPawnOut,  // every pawn still racing is in its yard, and nothing brings one out
    Blockade,   // a walk, or the start cell a pawn would come out on, is held by a blockade
    TooFar,     // the pawns on the board would pass their final cell
};

/// The line the players read under the dice for that reason.
const char* noMoveText(NoMoveReason reason);

/// The cell the CPU judges a move by: the track index from + steps, wrapped once at the track end
/// (it does not follow the turn into a home column).
constexpr int cpuTarget(int from, int steps, int trackEnd) {
    const long long target = static_cast<long long>(from) + steps;
    const long long wrapped = target > trackEnd ? target - trackEnd : target;
    return static_cast<int>(std::clamp<long long>(wrapped, INT_MIN, INT_MAX));
}
/// Whether `steps` from `from` end exactly on `cell` by index (without overflow).
constexpr bool endsExactlyOn(int from, int steps, int cell) { return static_cast<long long>(from) + steps == cell; }

}  // namespace game::rules

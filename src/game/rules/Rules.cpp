/*
 * Answers questions about the race from fixed tables and index arithmetic, and changes nothing in
 * the match. A move is judged in two stages: `walk` turns a cell and a step count into the cells
 * visited, then `reachesBlockade` looks for blockades among them. `checkWalk` runs both and
 * reports what stops the pawn. The pawn count is the one match setting read directly here.
 */
#include "game/rules/Rules.h"

#include <algorithm>
#include <climits>

#include "game/state/MatchState.h"

namespace game::rules {
namespace {

using enum PawnType;

bool isStepCount(int steps) { return steps >= 1 && steps <= kRaceLength; }

}  // namespace

PawnType nextInTurn(PawnType colour) {
    const auto at = std::find(kTurnOrder.begin(), kTurnOrder.end(), colour);
    // `colour` must be one of the four in the table, as the search result is used unchecked.
    // Green, the last, wraps to Red.
    return at + 1 == kTurnOrder.end() ? kTurnOrder.front() : *(at + 1);
}

PawnType previousInTurn(PawnType colour) {
    const auto at = std::find(kTurnOrder.begin(), kTurnOrder.end(), colour);
    return at == kTurnOrder.begin() ? kTurnOrder.back() : *(at - 1);
}

// Both tables are indexed by the mover's colour number: Green, Yellow, Red, Blue.
constexpr std::array<std::array<PawnType, 3>, 4> kCaptureOrders = {{
    {Red, Blue, Yellow},
    {Red, Blue, Green},
    {Yellow, Blue, Green},
    {Red, Yellow, Green},
}};
constexpr std::array<std::array<PawnType, 3>, 4> kCpuVictimOrders = {{
    {Red, Blue, Yellow},
    {Green, Blue, Red},
    {Green, Blue, Yellow},
    {Green, Red, Yellow},
}};

std::array<PawnType, 3> captureOrderAfter(PawnType mover) {
    return kCaptureOrders[static_cast<std::size_t>(mover)];
}

std::array<PawnType, 3> cpuVictimOrderOf(PawnType mover) {
    return kCpuVictimOrders[static_cast<std::size_t>(mover)];
}

std::size_t pawnsInPlay(std::size_t arraySize) {
    const int wanted = AppController::NumOfCoins;
    // The sign test comes before the cast: -1 as a size would be huge, and `min` would then let
    // the whole array play.
    return wanted <= 0 ? 0 : std::min(arraySize, static_cast<std::size_t>(wanted));
}


Walk walk(const IndexPlan& plan, int from, int steps, bool homeOpen) {
    Walk w;
    const bool inHomeColumn = from >= plan.homeStart && from < plan.finalCell;
    const bool onTrack = from >= 1 && from <= plan.trackEnd;
    // The cell tests run first, so the subtraction works on a small `from` and cannot overflow.
    // The step limit also keeps `visit`, which checks no bounds, inside its array.
    if ((!inHomeColumn && !onTrack) || !isStepCount(steps) || steps > plan.finalCell - from) return w;
    const int to = from + steps;
    const bool lastLap = inHomeColumn || (homeOpen && from <= plan.lastTrackCell);
    if (!lastLap) {
        // The outer lap: past the track end the count starts again at 1; the steps stay on the
        // track, and the pawn turns home on a later move.
        for (int cell = from + 1; cell <= std::min(to, plan.trackEnd); ++cell) w.visit(cell);
        // Blue on 50 with 6 steps: `to` is 56, so the pawn visits 51 and 52, then 1 to 4. When
        // `to` is still on the track this loop does nothing.
        for (int cell = 1; cell <= to - plan.trackEnd; ++cell) w.visit(cell);
        return w;
    }
    if (inHomeColumn || to <= plan.lastTrackCell) {
        for (int cell = from + 1; cell <= to; ++cell) w.visit(cell);
        return w;
    }
    // Up to the last track cell, then into the home column, stopping on the final cell.
    for (int cell = from + 1; cell <= plan.lastTrackCell; ++cell) w.visit(cell);
    // Blue on 12 with 5 steps visits 13, then 59 to 62 (58 + 4). With 20 steps the sum is 77, cut
    // to the final cell 64.
    const int homeEnd = std::min(plan.homeStart - 1 + (to - plan.lastTrackCell), plan.finalCell);
    for (int cell = plan.homeStart; cell <= homeEnd; ++cell) w.visit(cell);
    return w;
}

Walk walkOnTrack(int from, int trackEnd, int steps) {
    Walk w;
    if (from < 1 || from > trackEnd || !isStepCount(steps)) return w;
    for (int cell = from, step = 0; step < steps; ++step) {
        cell = cell == trackEnd ? 1 : cell + 1;
        w.visit(cell);
    }
    return w;
}

bool reachesBlockade(std::span<const int> cells, std::span<const int> blockedIndexes, int trackEnd) {
    // The table is mostly free slots: asking each blockade about the walk is the short way round.
    const auto onTheWalk = [&](int blockade) {
        return blockade >= 1 && blockade <= trackEnd && std::find(cells.begin(), cells.end(), blockade) != cells.end();
    };
    return std::any_of(blockedIndexes.begin(), blockedIndexes.end(), onTheWalk);
}

WalkCheck checkWalk(const IndexPlan& plan, int from, int steps, std::span<const int> blockedIndexes, int trackEnd,
                    bool homeOpen) {
    // Tested before the walk, which is also empty for a spent die and would be reported as
    // `TooFar`.
    if (steps < 1) return WalkCheck::NoDie;
    const Walk w = walk(plan, from, steps, homeOpen);
    if (w.empty()) return WalkCheck::TooFar;
    return reachesBlockade(w.cells(), blockedIndexes, trackEnd) ? WalkCheck::Blockade : WalkCheck::Free;
}


static_assert(kExitValue == 5, "the no-pawn-out line names the exit value");

const char* noMoveText(NoMoveReason reason) {
    switch (reason) {
        case NoMoveReason::Blockade: return "Blocked by a blockade";
        case NoMoveReason::TooFar: return "Too far for the home column";
        case NoMoveReason::NoPawnOut: break;
    }
    return "No pawn out: a 5 brings one out";
}

}  // namespace game::rules

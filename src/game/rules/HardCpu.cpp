// The Hard CPU (docs/cpu.md): it tries every order of the moves its roll allows, bonus moves
// included, on copies of the match, and keeps the sequence whose end scores best. A position scores
// the race run by its own pawns, less the opponents', less what its pawns stand to lose to the
// opponents' next rolls: the chance of being hit, worked out over the 36 rolls, times the race the
// pawn would lose. So it plays the expectimax of its own roll against the coming rolls, without
// drawing from the random source.

#include <algorithm>

#include "game/rules/MatchCore.h"

namespace game::rules {
namespace {

constexpr std::size_t at(PawnType c) { return static_cast<std::size_t>(c); }

/// How many moves of one roll the search follows (two dice and the bonus moves they earn).
constexpr int kSearchDepth = 4;
/// A pawn out of its yard is worth this many steps beyond the steps it has run.
constexpr double kOutOfYard = 8;
/// A pawn on its final cell is worth this much beyond its run.
constexpr double kHomeWorth = 6;
/// The opponents' race counts this much against one's own.
constexpr double kOpponentWeight = 0.55;
constexpr double kWin = 1e6;

/// The chance that one roll lands a pawn exactly `d` steps on with die 1, die 2 or both in turn.
constexpr std::array<double, 13> hitChances() {
    std::array<double, 13> p{};
    for (int d = 1; d <= 12; ++d) {
        int hits = 0;
        for (int a = 1; a <= 6; ++a)
            for (int b = 1; b <= 6; ++b) hits += a == d || b == d || a + b == d;
        p[static_cast<std::size_t>(d)] = hits / 36.0;
    }
    return p;
}
constexpr std::array<double, 13> kHitChance = hitChances();

/// The steps a pawn on `cell` has run from its start cell (0 in its yard, 56 on its final cell).
int stepsRun(const IndexPlan& plan, int cell) {
    if (cell <= 0) return 0;
    if (cell >= plan.homeStart) return (kRaceLength - (plan.finalCell - plan.homeStart + 1)) + (cell - plan.homeStart + 1);
    return (cell - plan.start + kTrackLength) % kTrackLength;
}

double pawnWorth(const IndexPlan& plan, int cell) {
    if (cell <= 0) return 0;
    return kOutOfYard + stepsRun(plan, cell) + (cell == plan.finalCell ? kHomeWorth : 0);
}

/// The chance that an opponent's next roll lands on a pawn of `colour` standing on the track cell.
double dangerTo(const Match& m, PawnType colour, int cell) {
    if (isSafeCell(cell)) return 0;
    double chance = 0;
    for (PawnType other : kTurnOrder) {
        if (other == colour || m.seatOf(other) == PlayerState::None || m.cleared[at(other)]) continue;
        const IndexPlan plan = indexPlanOf(other);
        for (int p = 0; p < m.pawnCount; ++p) {
            const int from = m.cell[at(other)][p];
            if (from <= 0) {
                // Out on a 5, then on with the other die.
                const int d = (cell - plan.start + kTrackLength) % kTrackLength;
                if (d >= 1 && d <= 6) chance += d == kExitValue ? 1.0 / 36 : 2.0 / 36;
                continue;
            }
            if (from > kTrackLength || !onOwnPath(plan, cell)) continue;
            const int d = (cell - from + kTrackLength) % kTrackLength;
            // It must reach the cell before turning home.
            if (d >= 1 && d <= 12 && stepsRun(plan, from) + d <= stepsRun(plan, plan.lastTrackCell))
                chance += kHitChance[static_cast<std::size_t>(d)];
        }
    }
    return std::min(chance, 1.0);
}

double raceOf(const Match& m, PawnType colour) {
    const IndexPlan plan = indexPlanOf(colour);
    double worth = 0;
    for (int p = 0; p < m.pawnCount; ++p) worth += pawnWorth(plan, m.cell[at(colour)][p]);
    return worth;
}

/// What a position is worth to `me`.
double score(const Match& m, PawnType me) {
    if (m.cleared[at(me)]) return kWin;
    const IndexPlan plan = indexPlanOf(me);
    double mine = 0;
    for (int p = 0; p < m.pawnCount; ++p) {
        const int cell = m.cell[at(me)][p];
        const double worth = pawnWorth(plan, cell);
        mine += worth;
        // A pawn of a blockade cannot be landed on; one in its home column is out of reach.
        if (cell >= 1 && cell <= kTrackLength && !m.blocker[at(me)][p]) mine -= dangerTo(m, me, cell) * worth;
    }
    double opponents = 0, best = 0;
    int count = 0;
    for (PawnType other : kTurnOrder) {
        if (other == me || m.seatOf(other) == PlayerState::None || m.cleared[at(other)]) continue;
        const double race = raceOf(m, other);
        opponents += race;
        best = std::max(best, race);
        ++count;
    }
    // The leader matters most: only the first colour home wins.
    const double against = count == 0 ? 0 : 0.5 * (opponents / count) + 0.5 * best;
    return mine - kOpponentWeight * against;
}

double bestAfter(const Match& m, PawnType me, int depth);

/// The worth of a position reached by a move, following the rest of the roll while it lasts.
double worthOf(Match m, PawnType me, int depth) {
    if (m.phase == Phase::Evaluate && m.turn == me && depth > 0) {
        evaluateRoll(m);
        if (m.phase == Phase::Choose) return bestAfter(m, me, depth);
    }
    return score(m, me);
}

double bestAfter(const Match& m, PawnType me, int depth) {
    std::array<Choice, 2 * kMaxPawns> moves;
    const int n = legalMoves(m, moves);
    double best = -kWin * 10;
    for (int k = 0; k < n; ++k) {
        Match next = m;
        applyChoice(next, moves[static_cast<std::size_t>(k)]);
        best = std::max(best, worthOf(next, me, depth - 1));
    }
    return n == 0 ? score(m, me) : best;
}

}  // namespace

Choice hardChoice(const Match& m) {
    std::array<Choice, 2 * kMaxPawns> moves;
    const int n = legalMoves(m, moves);
    if (n <= 1) return n == 1 ? moves[0] : Choice{};
    Choice best = moves[0];
    double bestWorth = -kWin * 10;
    for (int k = 0; k < n; ++k) {
        Match next = m;
        applyChoice(next, moves[static_cast<std::size_t>(k)]);
        // Ties go to the earlier move, as the Normal CPU's passes do.
        if (const double w = worthOf(next, m.turn, kSearchDepth - 1); w > bestWorth) {
            bestWorth = w;
            best = moves[static_cast<std::size_t>(k)];
        }
    }
    return best;
}

}  // namespace game::rules

#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <span>

#include "game/rules/Rules.h"
#include "game/state/MatchState.h"

/// The whole match as a value, and the rules as pure functions over it: no scene, no clock, no
/// allocation. The pawns, the turn manager and the CPU seat act out on the table what these
/// functions decide; the simulator and the looking-ahead CPU play with them alone, many times
/// faster than frames can.
namespace game::rules {

inline constexpr int kColours = 4;
/// The blockade table of the game scene; a match may use fewer slots, never more.
inline constexpr int kMaxBlockadeSlots = 40;
/// Cells where nobody is captured: each start cell and the cell eight steps after it.
inline constexpr std::array<int, 8> kSafeCells = {2, 10, 15, 23, 28, 36, 41, 49};
bool isSafeCell(int cell);

/// How well a CPU seat plays (docs/cpu.md).
using Strength = CpuStrength;
const char* strengthName(Strength s);
/// "normal", "easy" or "hard"; false for any other word.
bool strengthNamed(const char* word, Strength& out);

/// The rule switches a match is played with.
struct RuleSwitches {
    bool doubleRollsAgain = true;      // SixGivesAnotherTurn
    bool diceSumBringsOut = true;      // SixAlsoBringsCoinOut
    bool captureEarnsBonus = true;     // TurnOnKilling
    bool homecomingEarnsBonus = true;  // TurnOnReachingHome
    /// A pawn may turn into its home column only once its colour has captured in this match
    /// (CaptureBeforeHome, taken from the capture switch as the match starts).
    bool captureBeforeHome = false;

    /// The switches as the set-up screens left them in the match state.
    static RuleSwitches ofMatchState();
    bool operator==(const RuleSwitches&) const = default;
};

/// One pawn of the match: its colour's number and its index in the colour's array.
struct PawnId {
    std::int8_t colour = -1;
    std::int8_t index = -1;
    bool valid() const { return colour >= 0; }
    bool operator==(const PawnId&) const = default;
};

/// Where the match stands between two steps of the turn flow.
enum class Phase : std::uint8_t {
    Roll,      // the seat in turn rolls next
    Evaluate,  // the dice on the table are evaluated next
    Choose,    // eligible pawns are flagged; the seat picks one
    Pass,      // the turn passes next
    Over,      // the match has ended
    Stalled,   // no seat may play although the match has not ended
};

/// Everything the rules read and write in one match. The colour arrays are indexed by the
/// colour's number (Green 0, Yellow 1, Red 2, Blue 3), pawns by their index in its array.
struct Match {
    std::array<std::array<int, kMaxPawns>, kColours> cell{};
    /// The blockade each pawn is half of: its flag, its slot in the table and its partner's index.
    std::array<std::array<bool, kMaxPawns>, kColours> blocker{};
    std::array<std::array<std::int8_t, kMaxPawns>, kColours> slot{};
    std::array<std::array<std::int8_t, kMaxPawns>, kColours> partner{};
    /// The eligibility flags of the selection phase: may use die 1 / die 2.
    std::array<std::array<bool, kMaxPawns>, kColours> takeOne{}, takeTwo{};
    /// The blockade table: a slot above 0 holds the cell of a blockade.
    std::array<int, kMaxBlockadeSlots> blockades{};
    int slotCount = kMaxBlockadeSlots;
    /// The track cells the table holds, a bit per cell (bit c for cell c): what a walk asks of the
    /// table, kept up by every change of it (`tableChanged` after writing the table directly).
    std::uint64_t blockadeCells = 0;
    /// Die 1 and die 2: 1 to 6 after a roll, 0 once spent, or a bonus move written into a spent die.
    std::array<int, 2> dice{0, 0};
    PawnType turn = PawnType::Red;
    Phase phase = Phase::Roll;
    /// The flags handed from one step to the next: the roll was a double, the last move captured,
    /// it brought a pawn onto its final cell.
    bool sameDiceNumbers = false, coinKilled = false, reachedHome = false;
    std::array<bool, kColours> cleared{};
    /// The colour has captured at least once in this match.
    std::array<bool, kColours> hasCaptured{};
    int playersLeft = 0, numberOfPlayers = 0;
    std::array<PlayerState, kColours> seats{};
    std::array<Strength, kColours> strengths{};
    int pawnCount = kDefaultPawns;
    RuleSwitches switches;
    /// What the match has done: rolls drawn, moves finished, pawns captured, bonus moves granted
    /// and walked.
    long rolls = 0, moves = 0, captures = 0, bonusGranted = 0, bonusUsed = 0;
    /// Colours in the order they cleared, and how many.
    std::array<PawnType, kColours> finishingOrder{};
    int finished = 0;

    /// A match about to start: every pawn in its yard, the table free, Red in turn.
    static Match starting(const std::array<PlayerState, kColours>& seats, int pawnCount, RuleSwitches switches,
                          int slotCount = kMaxBlockadeSlots);
    /// A match set up as the match state has it (seats, pawn count, switches), about to start.
    static Match fromMatchState(int slotCount);

    /// The last pawn that moved (invalid before the first move).
    PawnId lastMoved;

    /// Works out again what is kept from the blockade table, once it was written directly.
    void tableChanged();
    int& cellOf(PawnId p) { return cell[p.colour][p.index]; }
    int cellOf(PawnId p) const { return cell[p.colour][p.index]; }
    PlayerState seatOf(PawnType c) const { return seats[static_cast<std::size_t>(c)]; }
    bool eligible(PawnId p) const { return takeOne[p.colour][p.index] || takeTwo[p.colour][p.index]; }
};

/// What a seat does with a selection phase: which pawn, with which die (0 or 1). A pawn in its
/// yard leaves it with whichever die or dice its exit spends.
/// Which pass of the Normal CPU found a choice (the table logs each its own way); Any for the
/// random pass and the other strengths.
enum class CpuPass : std::uint8_t { Any, Capture, Home };

struct Choice {
    PawnId pawn;
    int die = 0;
    CpuPass pass = CpuPass::Any;
    bool valid() const { return pawn.valid(); }
};

/// A random source: `range(lo, hi)` draws a uniform whole number in [lo, hi).
template <class R>
concept RandomSource = requires(R& r) {
    { r.range(0, 1) } -> std::convertible_to<int>;
};

// ---------------------------------------------------------------- where a move goes

/// The cell a walk of `steps` from `from` ends on, as the pawn walks it; 0 when the rules know no
/// such walk (the same walks as `walk`, without listing the cells).
int walkEnd(const IndexPlan& plan, int from, int steps, bool homeOpen = true);
/// How a pawn walks a move, leg by leg. On its last lap (its home column open to it and not yet
/// past its last track cell, or already in the column) a walk beyond the last track cell stops
/// there first and walks the rest up the column, ending on the final cell at the latest; a walk
/// past the final cell's index is none. On its outer lap a walk beyond the track end stops there
/// first and walks the rest on from cell 1.
struct WalkLegs {
    bool lastLap = false;
    bool walks = false;
    /// Where the first leg stops, and the steps left after it (0: one leg).
    int firstLegEnd = 0;
    int rest = 0;
    int end = 0;
};
constexpr WalkLegs walkLegs(const IndexPlan& plan, int from, int steps, bool homeOpen, bool inHomeColumn) {
    WalkLegs w;
    if (steps < 1 || steps > kRaceLength) return w;
    const int to = from + steps;
    w.lastLap = (from <= plan.lastTrackCell && homeOpen) || inHomeColumn;
    if (w.lastLap && to > plan.finalCell) return w;
    w.walks = true;
    const int turn = w.lastLap ? plan.lastTrackCell : plan.trackEnd;
    if (to <= turn || inHomeColumn) {
        w.firstLegEnd = w.end = to;
        return w;
    }
    w.firstLegEnd = turn;
    w.rest = to - turn;
    w.end = w.lastLap ? std::min(plan.homeStart - 1 + w.rest, plan.finalCell) : w.rest;
    return w;
}
/// Whether that walk lands on or passes a cell of the shared track held in `blockadeCells`, a bit
/// per track cell (bit c for cell c).
bool walkMeetsBlockade(const IndexPlan& plan, int from, int steps, std::uint64_t blockadeCells, bool homeOpen = true);
/// Spends the die or dice that bring a pawn out of its yard: a five on die 1, else on die 2, else
/// both when they add up to five; false, and nothing spent, when none does.
bool spendExitDice(int& dieOne, int& dieTwo);
/// Whether the colour's pawns may turn into their home column: always, or, with the capture-before-
/// home rule, once the colour has captured. Until then they walk on past their turn, round again.
bool homeColumnOpen(const Match& m, PawnType colour);

// ---------------------------------------------------------------- the turn flow

/// The first turn: Red's, or the next seat in play when Red's is empty.
void startMatch(Match& m);
/// Throws the two dice of the seat in turn, in the order its roll draws them.
template <RandomSource R>
void roll(Match& m, R& random) {
    // Red's roll draws die 2 first.
    int one = 0, two = 0;
    if (m.turn == PawnType::Red) {
        two = random.range(0, 6);
        one = random.range(0, 6);
    } else {
        one = random.range(0, 6);
        two = random.range(0, 6);
    }
    m.dice = {one + 1, two + 1};
    ++m.rolls;
    m.phase = Phase::Evaluate;
}
/// What the roll evaluation found: whether any pawn may move, and when none may, why.
struct Evaluation {
    bool canMove = false;
    NoMoveReason whyNot = NoMoveReason::NoPawnOut;
};
/// Flags the pawns of the seat in turn that may use each die; Choose when one may, else Pass.
Evaluation evaluateRoll(Match& m);
/// Carries out the choice: the move, its arrival, blockades, captures, bonus and what comes next
/// (Evaluate, Roll for a double's extra roll, Pass or Over).
void applyChoice(Match& m, const Choice& c);
/// What comes once a move's blockades and captures are settled.
enum class AfterMove : std::uint8_t {
    CaptureBonus,  // the capture bonus stands in the spent die: the seat plays on
    HomeBonus,     // the homecoming bonus stands in the spent die: the seat plays on
    OtherDie,      // one die is left to play
    RollAgain,     // both dice spent after a double: the same seat rolls again
    PassTurn,      // both dice spent: the turn passes
};
/// The bonus step of a finished move: a capture or a homecoming is always consumed (a capture
/// first; a homecoming waits while the capture earns its bonus), and earns its bonus in the spent
/// die when its switch is on; the double's flag is lowered for its extra roll.
AfterMove settleMove(Match& m);
/// A blockade a pawn forms on stopping: the partner's index among its colour's pawns and the slot
/// of the blockade table it takes.
struct FormedBlockade {
    int partner;
    int slot;
};
/// Forms the blockades of the pawn `mover` (its index in `cells`, or -1 when it is none of them)
/// stopping on `cell` with the other pawns of its colour there: each in the first free slot of the
/// table (a slot of 0 or less), which then holds the cell; a pawn finds none once the table is
/// full. Only cells above 0 count. Returns how many were formed, in the order of `cells`.
inline int formBlockades(std::span<const int> cells, int mover, int cell, std::span<int> table,
                         std::array<FormedBlockade, kMaxPawns>& formed) {
    int n = 0;
    for (std::size_t p = 0; p < cells.size() && p < formed.size(); ++p) {
        if (static_cast<int>(p) == mover || cells[p] != cell || cells[p] <= 0) continue;
        const auto free = std::find_if(table.begin(), table.end(), [](int s) { return s <= 0; });
        if (free == table.end()) continue;
        *free = cell;
        formed[static_cast<std::size_t>(n++)] = {static_cast<int>(p), static_cast<int>(free - table.begin())};
    }
    return n;
}
/// Frees a slot of the blockade table as a blockade dissolves; a slot outside the table is none.
void freeBlockadeSlot(std::span<int> table, int slot);
/// The pawns of a victim colour, a bit per index in `victimCells`, that a pawn stopping on `cell`
/// sends back to their yard: every one standing there, none on a safe cell.
unsigned capturedOn(std::span<const int> victimCells, int cell, bool safeCell);
/// What the win check of an arriving pawn decides.
enum class Clearing : std::uint8_t {
    NotCleared,    // a pawn of the colour is still on its way
    PlaysOn,       // the colour is done; the match goes on for the others
    TooFewLeft,    // fewer than two seats still play: the match is over
    NoPersonLeft,  // no other person still plays: the match is over
};
/// The win check of a pawn that has arrived: once every pawn of the colour in play stands on
/// `finalCell`, the colour is cleared, joins the finishing order and the count of those done
/// (`playersLeft`), and the match may be over (Over).
Clearing checkWinner(Match& m, PawnType colour, int finalCell);
/// Passes the turn round the table to the next seat in play (Roll), or Stalled.
void passTurn(Match& m);

// ---------------------------------------------------------------- the CPU seats

/// The moves of a selection phase, each pawn in array order with die 1 before die 2 (a yard pawn
/// once). Returns how many were written.
int legalMoves(const Match& m, std::array<Choice, 2 * kMaxPawns>& out);
/// The Normal CPU: a capture, else an exact homecoming, else a random eligible pawn (and die).
template <RandomSource R>
Choice normalChoice(const Match& m, R& random);
/// The Easy CPU: any legal move at random.
template <RandomSource R>
Choice easyChoice(const Match& m, R& random) {
    std::array<Choice, 2 * kMaxPawns> moves;
    const int n = legalMoves(m, moves);
    return n == 0 ? Choice{} : moves[static_cast<std::size_t>(random.range(0, n))];
}
/// The Hard CPU: looks ahead with the rules (docs/cpu.md). Draws nothing.
Choice hardChoice(const Match& m);

/// The Normal CPU's first two passes; an invalid choice when neither finds a move.
Choice captureOrHomeChoice(const Match& m);
/// The candidates of the random pass, in array order.
int candidates(const Match& m, std::array<PawnId, kMaxPawns>& out);

template <RandomSource R>
Choice normalChoice(const Match& m, R& random) {
    if (const Choice c = captureOrHomeChoice(m); c.valid()) return c;
    std::array<PawnId, kMaxPawns> list;
    const int n = candidates(m, list);
    if (n == 0) return {};
    const PawnId p = list[static_cast<std::size_t>(random.range(0, n))];
    const bool one = m.takeOne[p.colour][p.index], two = m.takeTwo[p.colour][p.index];
    if (m.cellOf(p) <= 0) return {p, one ? 0 : 1};
    if (one && two) return {p, random.range(0, 2) == 1 ? 1 : 0};
    return {p, one ? 0 : 1};
}

/// The choice of the seat in turn by its strength.
template <RandomSource R>
Choice cpuChoice(const Match& m, R& random) {
    switch (m.strengths[static_cast<std::size_t>(m.turn)]) {
        case Strength::Easy: return easyChoice(m, random);
        case Strength::Hard: return hardChoice(m);
        case Strength::Normal: break;
    }
    return normalChoice(m, random);
}

/// What the scene and the core must agree on after every move and at every turn change.
struct Snapshot {
    bool turnChange = false;
    PawnType turn = PawnType::Red;
    std::array<int, 2> dice{};
    std::array<std::array<int, kMaxPawns>, kColours> cell{};
    std::array<int, kMaxBlockadeSlots> blockades{};

    static Snapshot of(const Match& m, bool turnChange);
    bool operator==(const Snapshot&) const = default;
};

/// Plays the match on to its end with every seat played by its CPU strength, calling
/// `onMove(m)` after every finished move and `onTurn(m)` whenever the turn has passed.
template <RandomSource R, class OnMove, class OnTurn>
void playOut(Match& m, R& random, OnMove&& onMove, OnTurn&& onTurn) {
    for (;;) {
        switch (m.phase) {
            case Phase::Roll: roll(m, random); break;
            case Phase::Evaluate: evaluateRoll(m); break;
            case Phase::Choose:
                applyChoice(m, cpuChoice(m, random));
                onMove(m);
                break;
            case Phase::Pass:
                passTurn(m);
                if (m.phase == Phase::Roll) onTurn(m);
                break;
            case Phase::Over:
            case Phase::Stalled: return;
        }
    }
}

}  // namespace game::rules

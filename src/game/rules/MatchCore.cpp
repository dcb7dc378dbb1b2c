#include "game/rules/MatchCore.h"

#include <algorithm>
#include <cstring>

namespace game::rules {
namespace {

using enum PawnType;

constexpr std::size_t at(PawnType c) { return static_cast<std::size_t>(c); }
constexpr PawnType colourAt(int c) { return static_cast<PawnType>(c); }

/// The bits of the track cells lo … hi (1 ≤ lo, hi ≤ 63); none when lo > hi.
constexpr std::uint64_t cellRange(int lo, int hi) {
    if (lo > hi) return 0;
    return (~std::uint64_t{0} >> (63 - hi)) & (~std::uint64_t{0} << lo);
}

/// The index plans of the four colours, by colour number.
constexpr std::array<IndexPlan, kColours> kPlans = {indexPlanOf(Green), indexPlanOf(Yellow), indexPlanOf(Red),
                                                    indexPlanOf(Blue)};
constexpr const IndexPlan& planOf(PawnType c) { return kPlans[at(c)]; }

constexpr std::uint64_t cellsOf(const std::array<int, kSafeCells.size()>& list) {
    std::uint64_t bits = 0;
    for (int c : list) bits |= std::uint64_t{1} << c;
    return bits;
}
constexpr std::uint64_t kSafeBits = cellsOf(kSafeCells);

/// Where the pawn's walk ends as it walks it: the walk the rules know, and also the outer-lap
/// walks that pass the final cell's index (never offered), which the pawn would still walk
/// round the track. 0 when the pawn would not move at all. While its home column is not open to
/// it (`homeOpen`), a pawn on the track walks as on its outer lap: past its turn, round again.
int movementEnd(const IndexPlan& plan, int from, int steps, bool homeOpen) {
    const WalkLegs legs = walkLegs(plan, from, steps, homeOpen, from >= plan.homeStart);
    return legs.walks ? legs.end : 0;
}

bool heldByBlockade(const Match& m, int cell) {
    return cell >= 1 && cell <= kTrackLength && (m.blockadeCells >> cell & 1);
}

/// Dissolves the blockade the pawn is half of: both flags and links, and its slot.
void leaveBlockade(Match& m, PawnId p) {
    if (!m.blocker[p.colour][p.index]) return;
    m.blocker[p.colour][p.index] = false;
    if (const int other = m.partner[p.colour][p.index]; other >= 0) {
        m.blocker[p.colour][other] = false;
        m.partner[p.colour][other] = -1;
        m.slot[p.colour][other] = 0;
    }
    m.partner[p.colour][p.index] = -1;
    freeBlockadeSlot({m.blockades.data(), static_cast<std::size_t>(m.slotCount)}, m.slot[p.colour][p.index]);
    m.slot[p.colour][p.index] = 0;
    m.tableChanged();
}

void clearSelection(Match& m) {
    for (auto& row : m.takeOne) row.fill(false);
    for (auto& row : m.takeTwo) row.fill(false);
}

/// Registers the blockades the mover forms with the pawns of its colour on its cell.
void registerBlockades(Match& m, PawnId mover) {
    const int c = mover.colour;
    std::array<FormedBlockade, kMaxPawns> formed;
    const int n = formBlockades({m.cell[c].data(), static_cast<std::size_t>(m.pawnCount)}, mover.index, m.cellOf(mover),
                                {m.blockades.data(), static_cast<std::size_t>(m.slotCount)}, formed);
    for (int k = 0; k < n; ++k) {
        const FormedBlockade& b = formed[static_cast<std::size_t>(k)];
        const auto s = static_cast<std::int8_t>(b.slot);
        // With a third pawn on the cell the mover ends up linked to the last partner found.
        m.blocker[c][mover.index] = m.blocker[c][b.partner] = true;
        m.partner[c][mover.index] = static_cast<std::int8_t>(b.partner);
        m.partner[c][b.partner] = mover.index;
        m.slot[c][mover.index] = m.slot[c][b.partner] = s;
    }
    if (n > 0) m.tableChanged();
}

/// Sends the pawns of the victim colour on the mover's cell back to their yard.
void captureOn(Match& m, PawnType victim, int cell) {
    if (isSafeCell(cell)) return;
    const int v = static_cast<int>(victim);
    const unsigned captured = capturedOn({m.cell[v].data(), static_cast<std::size_t>(m.pawnCount)}, cell, false);
    if (captured == 0) return;
    for (int p = 0; p < m.pawnCount; ++p) {
        if (!(captured >> p & 1u)) continue;
        m.cell[v][p] = -1;
        leaveBlockade(m, {static_cast<std::int8_t>(v), static_cast<std::int8_t>(p)});
        m.coinKilled = true;
        m.hasCaptured[at(m.turn)] = true;
        ++m.captures;
    }
}

bool anotherHumanStillPlaying(const Match& m, PawnType colour) {
    for (PawnType other : kTurnOrder)
        if (other != colour && !m.cleared[at(other)] && m.seatOf(other) == PlayerState::User) return true;
    return false;
}

bool allPawnsHome(const Match& m, PawnType colour) {
    const int c = static_cast<int>(colour);
    const int finalCell = planOf(colour).finalCell;
    for (int p = 0; p < m.pawnCount; ++p)
        if (m.cell[c][p] < finalCell) return false;
    return true;
}

/// Brings the pawn out with the die or dice that allow it; false when none does.
bool leaveYard(Match& m, PawnId p) {
    if (!spendExitDice(m.dice[0], m.dice[1])) return false;
    m.cellOf(p) = planOf(colourAt(p.colour)).start;
    return true;
}

/// The end of every move: blockades, captures, bonuses and what comes next.
void afterMove(Match& m, PawnId mover) {
    ++m.moves;
    const bool over = m.phase == Phase::Over;
    registerBlockades(m, mover);
    for (PawnType victim : captureOrderAfter(m.turn)) captureOn(m, victim, m.cellOf(mover));
    const AfterMove next = settleMove(m);
    if (over) m.phase = Phase::Over;
    else if (next == AfterMove::RollAgain) m.phase = Phase::Roll;
    else if (next == AfterMove::PassTurn) m.phase = Phase::Pass;  // passing the turn lowers the double's flag
    else m.phase = Phase::Evaluate;
}

/// Whether the roll evaluation offers a walk of `steps` from `from`: a board cell short of the
/// final cell, and no further than the final cell's index. Every such walk moves the pawn.
bool walkOffered(const IndexPlan& plan, int from, int steps) {
    const bool inHomeColumn = from >= plan.homeStart && from < plan.finalCell;
    const bool onTrack = from >= 1 && from <= plan.trackEnd;
    return (inHomeColumn || onTrack) && steps >= 1 && steps <= kRaceLength && steps <= plan.finalCell - from;
}

int endOf(const IndexPlan& plan, int from, int steps, bool homeOpen) {
    return walkOffered(plan, from, steps) ? movementEnd(plan, from, steps, homeOpen) : 0;
}

bool meetsBlockade(const IndexPlan& plan, int from, int steps, std::uint64_t cells, bool homeOpen) {
    if (cells == 0 || from >= plan.homeStart) return false;  // a home column is its colour's own
    const int to = from + steps;
    if (from > plan.lastTrackCell || !homeOpen) {
        // The outer lap: on from 1 after the track end.
        if (to <= plan.trackEnd) return cells & cellRange(from + 1, to);
        return cells & (cellRange(from + 1, plan.trackEnd) | cellRange(1, to - plan.trackEnd));
    }
    return cells & cellRange(from + 1, std::min(to, plan.lastTrackCell));
}

inline WalkCheck check(const Match& m, PawnType colour, int from, int steps, std::uint64_t cells) {
    if (steps < 1) return WalkCheck::NoDie;
    const IndexPlan& plan = planOf(colour);
    const bool open = homeColumnOpen(m, colour);
    if (!walkOffered(plan, from, steps)) return WalkCheck::TooFar;
    return meetsBlockade(plan, from, steps, cells, open) ? WalkCheck::Blockade : WalkCheck::Free;
}

}  // namespace

bool homeColumnOpen(const Match& m, PawnType colour) {
    return !m.switches.captureBeforeHome || m.hasCaptured[at(colour)];
}

void freeBlockadeSlot(std::span<int> table, int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < table.size()) table[static_cast<std::size_t>(slot)] = 0;
}

unsigned capturedOn(std::span<const int> victimCells, int cell, bool safeCell) {
    if (safeCell) return 0;
    unsigned captured = 0;
    for (std::size_t p = 0; p < victimCells.size() && p < 32; ++p) captured |= unsigned{victimCells[p] == cell} << p;
    return captured;
}

Clearing checkWinner(Match& m, PawnType colour, int finalCell) {
    const int c = static_cast<int>(colour);
    int home = 0;
    for (int p = 0; p < m.pawnCount; ++p) home += m.cell[c][p] == finalCell;
    if (home < m.pawnCount) return Clearing::NotCleared;
    m.cleared[at(colour)] = true;
    m.finishingOrder[static_cast<std::size_t>(m.finished++)] = colour;
    ++m.playersLeft;
    Clearing verdict = Clearing::PlaysOn;
    if (m.numberOfPlayers - m.playersLeft < 2) verdict = Clearing::TooFewLeft;
    else if (!anotherHumanStillPlaying(m, colour)) verdict = Clearing::NoPersonLeft;
    if (verdict != Clearing::PlaysOn) m.phase = Phase::Over;
    return verdict;
}

bool spendExitDice(int& one, int& two) {
    if (one == kExitValue) one = 0;
    else if (two == kExitValue) two = 0;
    else if (diceAddUpToExit(one, two)) one = two = 0;
    else return false;
    return true;
}

bool isSafeCell(int cell) { return cell >= 1 && cell < 64 && (kSafeBits >> cell & 1); }

void Match::tableChanged() {
    blockadeCells = 0;
    for (int s = 0; s < slotCount; ++s) {
        const int b = blockades[static_cast<std::size_t>(s)];
        blockadeCells |= std::uint64_t{b >= 1 && b <= kTrackLength} << (b & 63);
    }
}

const char* strengthName(Strength s) {
    switch (s) {
        case Strength::Easy: return "easy";
        case Strength::Hard: return "hard";
        case Strength::Normal: break;
    }
    return "normal";
}

bool strengthNamed(const char* word, Strength& out) {
    for (Strength s : {Strength::Normal, Strength::Easy, Strength::Hard})
        if (std::strcmp(word, strengthName(s)) == 0) {
            out = s;
            return true;
        }
    return false;
}

RuleSwitches RuleSwitches::ofMatchState() {
    RuleSwitches s;
    s.doubleRollsAgain = AppController::SixGivesAnotherTurn;
    s.diceSumBringsOut = AppController::SixAlsoBringsCoinOut;
    s.captureEarnsBonus = AppController::TurnOnKilling;
    s.homecomingEarnsBonus = AppController::TurnOnReachingHome;
    s.captureBeforeHome = AppController::CaptureBeforeHome;
    return s;
}

Match Match::starting(const std::array<PlayerState, kColours>& seats, int pawnCount, RuleSwitches switches,
                      int slotCount) {
    Match m;
    m.seats = seats;
    m.pawnCount = std::clamp(pawnCount, 1, kMaxPawns);
    m.switches = switches;
    m.slotCount = std::clamp(slotCount, 0, kMaxBlockadeSlots);
    for (auto& row : m.partner) row.fill(-1);
    for (PlayerState s : seats) m.numberOfPlayers += s != PlayerState::None;
    return m;
}

Match Match::fromMatchState(int slotCount) {
    std::array<PlayerState, kColours> seats{};
    std::array<Strength, kColours> strengths{};
    for (PawnType c : kTurnOrder) {
        seats[at(c)] = game::seatOf(c);
        strengths[at(c)] = game::strengthOf(c);
    }
    Match m = starting(seats, pawnCountFor(AppController::NumOfCoins), RuleSwitches::ofMatchState(), slotCount);
    m.numberOfPlayers = AppController::numberOfPlayers;
    m.strengths = strengths;
    m.dice = {AppController::DiceRandomNumber, AppController::DiceRandomNUmber2};
    return m;
}

Snapshot Snapshot::of(const Match& m, bool turnChange) {
    Snapshot s;
    s.turnChange = turnChange;
    s.turn = m.turn;
    s.dice = m.dice;
    s.cell = m.cell;
    s.blockades = m.blockades;
    return s;
}

// ---------------------------------------------------------------- where a move goes

int walkEnd(const IndexPlan& plan, int from, int steps, bool homeOpen) { return endOf(plan, from, steps, homeOpen); }

bool walkMeetsBlockade(const IndexPlan& plan, int from, int steps, std::uint64_t cells, bool homeOpen) {
    return meetsBlockade(plan, from, steps, cells, homeOpen);
}

// ---------------------------------------------------------------- the turn flow

void startMatch(Match& m) {
    m.turn = Red;
    if (m.seatOf(Red) == PlayerState::None) passTurn(m);
    else m.phase = Phase::Roll;
}

void passTurn(Match& m) {
    // A match always has a colour in play; should none be left, one lap round the table ends the
    // search.
    for (std::size_t visited = 0; visited < kTurnOrder.size(); ++visited) {
        if (m.phase == Phase::Over) return;
        m.sameDiceNumbers = false;
        m.turn = nextInTurn(m.turn);
        if (m.seatOf(m.turn) == PlayerState::None || allPawnsHome(m, m.turn)) continue;
        m.phase = Phase::Roll;
        return;
    }
    m.phase = Phase::Stalled;
}

Evaluation evaluateRoll(Match& m) {
    const int c = static_cast<int>(m.turn);
    const IndexPlan& plan = planOf(m.turn);
    clearSelection(m);
    const int d1 = m.dice[0], d2 = m.dice[1];
    const std::uint64_t cells = m.blockadeCells;
    bool blockadeRefused = false, tooFar = false;
    const auto note = [&](WalkCheck w) {
        blockadeRefused = blockadeRefused || w == WalkCheck::Blockade;
        tooFar = tooFar || w == WalkCheck::TooFar;
    };
    bool blockadeMove = false;
    if (d1 == d2) {
        m.sameDiceNumbers = true;
        // Only members that can walk the die are offered; their slot stays taken until one moves.
        for (int p = 0; p < m.pawnCount; ++p) {
            if (!m.blocker[c][p]) continue;
            if (check(m, m.turn, m.cell[c][p], d1, cells) == WalkCheck::Free) blockadeMove = true;
            if (check(m, m.turn, m.cell[c][p], d2, cells) == WalkCheck::Free) {
                m.takeTwo[c][p] = true;
                blockadeMove = true;
            }
        }
    }
    const auto offerExits = [&](std::array<std::array<bool, kMaxPawns>, kColours>& flag) {
        bool offered = false;
        for (int p = 0; p < m.pawnCount; ++p) {
            if (m.cell[c][p] > 0) continue;
            if (heldByBlockade(m, plan.start)) {
                blockadeRefused = true;
                continue;
            }
            flag[c][p] = true;
            offered = true;
        }
        return offered;
    };
    bool exit = false;
    if (d1 == kExitValue || (d2 == kExitValue && !blockadeMove)) exit = offerExits(d1 == kExitValue ? m.takeOne : m.takeTwo);
    if (diceAddUpToExit(d1, d2) && m.switches.diceSumBringsOut && !exit && !blockadeMove) exit = offerExits(m.takeOne);
    if (!exit && !blockadeMove) {
        for (int p = 0; p < m.pawnCount; ++p) {
            const int from = m.cell[c][p];
            if (from < 1 || from >= plan.finalCell) continue;
            const WalkCheck one = check(m, m.turn, from, d1, cells), two = check(m, m.turn, from, d2, cells);
            m.takeOne[c][p] = one == WalkCheck::Free;
            m.takeTwo[c][p] = two == WalkCheck::Free;
            note(one);
            note(two);
        }
    }
    Evaluation e;
    for (int p = 0; p < m.pawnCount; ++p) e.canMove = e.canMove || m.takeOne[c][p] || m.takeTwo[c][p];
    e.whyNot = blockadeRefused ? NoMoveReason::Blockade : tooFar ? NoMoveReason::TooFar : NoMoveReason::NoPawnOut;
    m.phase = e.canMove ? Phase::Choose : Phase::Pass;
    return e;
}

void applyChoice(Match& m, const Choice& choice) {
    if (!choice.valid()) {
        m.phase = Phase::Stalled;
        return;
    }
    const PawnId p = choice.pawn;
    clearSelection(m);
    leaveBlockade(m, p);
    const PawnType colour = colourAt(p.colour);
    const IndexPlan& plan = planOf(colour);
    if (m.cellOf(p) <= 0) {
        if (!leaveYard(m, p)) {
            m.phase = Phase::Stalled;  // the pawn stays and nobody hears of a move
            return;
        }
    } else {
        int& die = m.dice[static_cast<std::size_t>(choice.die & 1)];
        const int steps = die;
        die = 0;
        m.bonusUsed += steps == kCaptureBonus || steps == kHomeBonus;
        const int end = movementEnd(plan, m.cellOf(p), steps, homeColumnOpen(m, colour));
        if (end == 0) {
            m.phase = Phase::Stalled;
            return;
        }
        m.cellOf(p) = end;
        if (end == plan.finalCell) {
            m.reachedHome = true;
            checkWinner(m, colour, plan.finalCell);
        }
    }
    m.lastMoved = p;
    afterMove(m, p);
}

AfterMove settleMove(Match& m) {
    int& spent = m.dice[0] == 0 ? m.dice[0] : m.dice[1];
    if (m.coinKilled) {
        m.coinKilled = false;
        if (m.switches.captureEarnsBonus) {
            spent = kCaptureBonus;
            ++m.bonusGranted;
            return AfterMove::CaptureBonus;
        }
    }
    if (m.reachedHome) {
        m.reachedHome = false;
        if (m.switches.homecomingEarnsBonus) {
            spent = kHomeBonus;
            ++m.bonusGranted;
            return AfterMove::HomeBonus;
        }
    }
    const int one = m.dice[0], two = m.dice[1];
    if ((one == 0 && two >= 1) || (two == 0 && one >= 1)) return AfterMove::OtherDie;
    if (!m.sameDiceNumbers || !m.switches.doubleRollsAgain) return AfterMove::PassTurn;
    m.sameDiceNumbers = false;
    return AfterMove::RollAgain;
}

// ---------------------------------------------------------------- the CPU seats

int legalMoves(const Match& m, std::array<Choice, 2 * kMaxPawns>& out) {
    const int c = static_cast<int>(m.turn);
    int n = 0;
    for (int p = 0; p < m.pawnCount; ++p) {
        const PawnId id{static_cast<std::int8_t>(c), static_cast<std::int8_t>(p)};
        const bool one = m.takeOne[c][p], two = m.takeTwo[c][p];
        if (!one && !two) continue;
        if (m.cell[c][p] <= 0) {
            out[static_cast<std::size_t>(n++)] = {id, one ? 0 : 1};
            continue;
        }
        if (one) out[static_cast<std::size_t>(n++)] = {id, 0};
        if (two) out[static_cast<std::size_t>(n++)] = {id, 1};
    }
    return n;
}

int candidates(const Match& m, std::array<PawnId, kMaxPawns>& out) {
    const int c = static_cast<int>(m.turn);
    int n = 0;
    for (int p = 0; p < m.pawnCount; ++p)
        if (m.takeOne[c][p] || m.takeTwo[c][p]) out[static_cast<std::size_t>(n++)] = {static_cast<std::int8_t>(c), static_cast<std::int8_t>(p)};
    return n;
}

namespace {

/// The cells the CPU of the colour in turn would capture on, a bit per cell: the opponents' track
/// cells that are not safe. (Every target of the capture pass is a track cell.)
std::uint64_t victimCells(const Match& m) {
    std::uint64_t bits = 0;
    // Every colour but the one in turn, without a branch per pawn.
    for (int colour = 0; colour < kColours; ++colour)
        for (int p = 0; p < kMaxPawns; ++p) {
            const int c = m.cell[static_cast<std::size_t>(colour)][static_cast<std::size_t>(p)];
            const bool counts = colour != static_cast<int>(m.turn) && p < m.pawnCount && c >= 1 && c <= kTrackLength;
            bits |= std::uint64_t{counts} << (c & 63);
        }
    return bits & ~kSafeBits;
}

bool landsOnOpponent(std::uint64_t victims, int target) {
    return target >= 1 && target <= kTrackLength && (victims >> target & 1);
}

bool comesHomeWith(const IndexPlan& plan, int from, int steps, std::uint64_t cells) {
    // The index sum alone would send a pawn whose home column does not follow its last track cell
    // round the track instead: the walk itself must end on the final cell, over no blockade.
    if (!endsExactlyOn(from, steps, plan.finalCell)) return false;
    return endOf(plan, from, steps, true) == plan.finalCell && !meetsBlockade(plan, from, steps, cells, true);
}

}  // namespace

Choice captureOrHomeChoice(const Match& m) {
    // The candidates are the pawns with a flag, in array order; those without one are skipped.
    const std::size_t c = at(m.turn);
    const auto& one = m.takeOne[c];
    const auto& two = m.takeTwo[c];
    const auto& cells = m.cell[c];
    const int d1 = m.dice[0], d2 = m.dice[1];
    const IndexPlan& plan = planOf(m.turn);
    const auto id = [&](int p) { return PawnId{static_cast<std::int8_t>(c), static_cast<std::int8_t>(p)}; };
    if (const std::uint64_t victims = victimCells(m))
        for (int p = 0; p < m.pawnCount; ++p) {
            const int from = cells[static_cast<std::size_t>(p)];
            if (from <= 0 || from >= plan.finalCell) continue;
            const bool hitOne = one[static_cast<std::size_t>(p)] && landsOnOpponent(victims, cpuTarget(from, d1, plan.trackEnd));
            const bool hitTwo = two[static_cast<std::size_t>(p)] && landsOnOpponent(victims, cpuTarget(from, d2, plan.trackEnd));
            if (hitOne || hitTwo) return {id(p), hitOne ? 0 : 1, CpuPass::Capture};
        }
    for (int p = 0; p < m.pawnCount; ++p) {
        if (!one[static_cast<std::size_t>(p)] && !two[static_cast<std::size_t>(p)]) continue;
        const int from = cells[static_cast<std::size_t>(p)];
        if (!homeColumnOpen(m, m.turn)) break;  // no pawn of the colour goes home yet
        if (comesHomeWith(plan, from, d1, m.blockadeCells)) return {id(p), 0, CpuPass::Home};
        if (comesHomeWith(plan, from, d2, m.blockadeCells)) return {id(p), 1, CpuPass::Home};
    }
    return {};
}

}  // namespace game::rules

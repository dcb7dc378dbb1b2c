/*
 * Plays a match in the rules core from a copy of a prepared set-up, checking the state after each
 * move and filling a report. On request it also keeps snapshots, which `firstDifference` compares
 * with those of the scene. `setUpSimulatedMatch` prepares the static match state, from which a
 * caller can build the core's set-up. Randomness comes from the process-wide source, which `play`
 * reseeds, so a match must not be interleaved with other draws.
 */
#include "game/sim/CoreSimulator.h"

#include <chrono>
#include <sstream>

#include "game/state/MatchState.h"
#include "game/state/Seats.h"
#include "platform/core/Random.h"

namespace game {
namespace {

using rules::Match;
using rules::Snapshot;

/// The one random source of the process, as the core asks for it.
struct OneRandomSource {
    int range(int lo, int hi) const { return platform::Random::range(lo, hi); }
};

/// No match of the rules comes near this many moves; one that does is stuck.
constexpr long kMovesOfAStuckMatch = 100000;

bool isDieValue(int v) { return (v >= 0 && v <= 6) || v == rules::kHomeBonus || v == rules::kCaptureBonus; }

/// The first rule the move broke, or empty: the pawn that moved stands on its own path, and the
/// dice hold die values. (A captured pawn is in its yard.)
std::string brokenAfterMove(const Match& m) {
    const PawnType colour = static_cast<PawnType>(m.lastMoved.colour);
    // Cells of 0 or below are not judged. Blue on 14, between its last track cell 13 and its start
    // 15, breaks the rule unless capture-before-home is on, which allows the whole track.
    if (const int c = m.cellOf(m.lastMoved); c > 0 && !rules::mayStandOn(rules::indexPlanOf(colour), c, m.switches.captureBeforeHome)) [[unlikely]]
        return std::string(colourName(colour)) + " pawn " + std::to_string(m.lastMoved.index) + " stands on " +
               std::to_string(c) + ", which is not on its path";
    for (int die : m.dice)
        if (!isDieValue(die)) [[unlikely]] return "a die holds " + std::to_string(die);
    if (m.moves > kMovesOfAStuckMatch) [[unlikely]] return "stuck: the match has not ended after " + std::to_string(m.moves) + " moves";
    return {};
}

// Points at the static switch itself, so the caller can turn it off in place; null means the name
// is not one of these four.
bool* switchNamed(const std::string& name) {
    if (name == "SixGivesAnotherTurn") return &AppController::SixGivesAnotherTurn;
    if (name == "SixAlsoBringsCoinOut") return &AppController::SixAlsoBringsCoinOut;
    if (name == "TurnOnKilling") return &AppController::TurnOnKilling;
    if (name == "TurnOnReachingHome") return &AppController::TurnOnReachingHome;
    return nullptr;
}

std::string describe(const Snapshot& s) {
    std::ostringstream o;
    o << "turn " << colourName(s.turn) << ", dice " << s.dice[0] << " " << s.dice[1] << ", pawns";
    for (PawnType c : rules::kTurnOrder) {
        o << " " << colourName(c);
        for (int cell : s.cell[static_cast<std::size_t>(c)]) o << " " << cell;
    }
    o << ", blockades";
    for (int b : s.blockades)
        if (b > 0) o << " " << b;
    return o.str();
}

}  // namespace

std::string setUpSimulatedMatch(const MatchSimulator::Options& options) {
    // Comes first so that the choices below are laid over fresh values. An error return leaves the
    // state partly set up, so the caller must not play from it.
    AppController::resetToInitialValues();
    if (std::string error = applySeats(options.seats); !error.empty()) return error;
    AppController::NumOfCoins = options.pawns;
    // The match start lowers the capture switch and plays by what it said.
    AppController::MustKillAnOpponent = AppController::CaptureBeforeHome = options.captureBeforeHome;
    std::stringstream in(options.rulesOff);
    std::string name;
    // Names are matched exactly: a space after a comma makes the name unknown, while a single
    // trailing comma is harmless. Switches named before an unknown one are already off when the
    // error returns.
    while (std::getline(in, name, ',')) {
        bool* on = switchNamed(name);
        if (!on)
            return "unknown rule switch '" + name +
                   "' (SixGivesAnotherTurn, SixAlsoBringsCoinOut, TurnOnKilling, TurnOnReachingHome)";
        *on = false;
    }
    return {};
}

MatchReport CoreSimulator::play(std::uint64_t seed, std::vector<Snapshot>* keep) const {
    using clock = std::chrono::steady_clock;
    const auto wallStart = clock::now();
    MatchReport r;
    r.seed = seed;
    platform::Random::seed(seed);
    OneRandomSource random;
    // A copy, so `setup_` stays untouched and the next match starts from the same state.
    Match m = setup_;
    rules::startMatch(m);
    // The opening position counts as a turn change, as the scene's keeper also records the first
    // turn it sees.
    if (keep) keep->push_back(Snapshot::of(m, true));
    const auto onMove = [&](const Match& now) {
        if (keep) keep->push_back(Snapshot::of(now, false));
        // Only the first broken rule is kept; later moves cannot overwrite its message.
        if (r.violation.empty()) [[likely]]
            if (std::string broken = brokenAfterMove(now); !broken.empty()) {
                r.violation = std::move(broken);
                // The callback's own view is const, so the halt is written through the captured
                // `m`, the match being played.
                m.phase = rules::Phase::Stalled;  // the run stops here
            }
    };
    const auto onTurn = [&](const Match& now) {
        if (keep) keep->push_back(Snapshot::of(now, true));
    };
    rules::playOut(m, random, onMove, onTurn);
    // `Stalled` is also set by the check above, so the empty test keeps that more exact message
    // from being replaced.
    if (r.violation.empty() && m.phase == rules::Phase::Stalled)
        r.violation = "stuck: no seat may play, and the match has not ended";
    // Only the first `finished` places are read; the others hold no finisher yet.
    for (int k = 0; k < m.finished; ++k) r.finishingOrder.emplace_back(colourName(m.finishingOrder[static_cast<std::size_t>(k)]));
    r.rolls = m.rolls;
    r.moves = m.moves;
    r.captures = m.captures;
    r.bonusUsed = m.bonusUsed;
    // Bonus moves granted but never used: 3 granted and 2 used leave 1 forfeited.
    r.bonusForfeited = m.bonusGranted - m.bonusUsed;
    for (PawnType c : rules::kTurnOrder) {
        const auto& cells = m.cell[static_cast<std::size_t>(c)];
        // Stored by colour number, not by turn order, so the result lines up with the scene's
        // final cells when the two are compared.
        r.finalCells[static_cast<std::size_t>(c)].assign(cells.begin(), cells.end());
    }
    r.wallSeconds = std::chrono::duration<double>(clock::now() - wallStart).count();
    return r;
}

std::string firstDifference(const std::vector<Snapshot>& scene, const std::vector<Snapshot>& core) {
    const std::size_t n = std::min(scene.size(), core.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (scene[k] == core[k]) continue;
        const char* what = scene[k].turnChange ? "turn change" : "move";
        // Records are counted from 1 in the message. Both kinds are named, since a move on one
        // side may face a turn change on the other.
        return std::string("after record ") + std::to_string(k + 1) + " (a " + what + ") the scene has " +
               describe(scene[k]) + "; the core has " + describe(core[k]) + (core[k].turnChange ? " (a turn change)" : " (a move)");
    }
    // Reached only when the shared part agrees: 3 records against 5 with the first 3 equal still
    // counts as a difference.
    if (scene.size() != core.size())
        return "the scene kept " + std::to_string(scene.size()) + " records and the core " + std::to_string(core.size());
    return {};
}

}  // namespace game

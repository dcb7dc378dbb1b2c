#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/rules/MatchCore.h"
#include "game/state/SavedMatch.h"
#include "game/state/SceneIndex.h"
#include "platform/core/Json.h"

namespace platform {
class Engine;
}

namespace game {

/// What one simulated match did.
struct MatchReport {
    std::uint64_t seed = 0;
    std::vector<std::string> finishingOrder;  // colours in the order they brought every pawn home
    long rolls = 0, moves = 0, captures = 0, bonusUsed = 0, bonusForfeited = 0;
    double gameSeconds = 0;
    long frames = 0;
    double wallSeconds = 0;
    std::string violation;  // empty when every check held; "stuck: ..." for a match that never ended
    std::vector<std::string> lastLogLines;  // what the game logged just before a violation
    /// Where every pawn stood at the end.
    std::array<std::vector<int>, 4> finalCells;
    /// The match at each of its turn boundaries, when the simulator was asked to keep them.
    std::vector<SavedMatch> boundaries;
    /// The match after every move and at every turn change, when the simulator was asked to keep them.
    std::vector<rules::Snapshot> snapshots;

    platform::json toJson() const;
    /// The report `toJson` wrote (`lastLogLines` too, which it writes only after a violation).
    /// Throws platform::DataError naming the key that is missing or of the wrong type.
    static MatchReport fromJson(const platform::json& j);
};

/// Plays whole matches of the real game scene headless, checking the rules on every frame.
class MatchSimulator {
public:
    struct Options {
        int gameScene = kGameScene;
        std::string seats = "red=cpu,blue=cpu,yellow=cpu,green=cpu";
        /// Pawns a colour, one of the counts the set-up screen offers.
        int pawns = rules::kDefaultPawns;
        /// The set-up screen's capture switch: a colour captures before its pawns go home.
        bool captureBeforeHome = false;
        double maxGameSeconds = 2 * 60 * 60;
        /// Fast clock: jump straight to the next due delayed call, routine or animation event, in
        /// steps of at most `maxStep`; otherwise fixed steps of 1/60 s.
        bool fastClock = true;
        float maxStep = 0.25f;
        /// Keep the match at each turn boundary in the report.
        bool keepBoundaries = false;
        /// Keep the match after every move and at every turn change in the report.
        bool keepSnapshots = false;
        /// Rule switches turned off for every match (names as the match state spells them).
        std::string rulesOff;
    };

    MatchSimulator(platform::Engine& engine, Options options);
    /// One match from a fresh start with this seed.
    MatchReport play(std::uint64_t seed);
    /// The rest of a match from one of its turn boundaries, resumed into a fresh game scene as the
    /// menu's Continue does.
    MatchReport resume(const SavedMatch& saved, std::uint64_t seed);

private:
    MatchReport run(std::uint64_t seed, const SavedMatch* from);

    platform::Engine& engine_;
    Options options_;
};

/// What `--simulate` plays and how it reports.
struct SimulationRun {
    int matches = 1;
    /// Match m (from 0) is played with seed firstSeed + m × seedStride; a worker of a run over J
    /// processes plays every J-th seed.
    std::uint64_t firstSeed = 1;
    std::uint64_t seedStride = 1;
    /// Seat list as `--seats` takes it; empty: four CPU seats.
    std::string seats;
    /// Pawns a colour (`--pawns`), and the capture-before-home rule (`--capture-before-home`).
    int pawns = rules::kDefaultPawns;
    bool captureBeforeHome = false;
    /// One JSON object per line instead of text.
    bool json = false;
    /// Play every match again at 1/60 s steps; it must end the same.
    bool checkSteps = false;
    /// Save every match at a turn boundary picked by its seed, resume it into a fresh game scene and
    /// play on: it must end as the uninterrupted match did.
    bool checkResume = false;
    /// Play every match in the rules core as well: after every move and at every turn change the
    /// pawns, the blockade table, the dice and the seat in turn must be the scene's.
    bool checkCore = false;
    /// Play the matches in the rules core alone, without the scene.
    bool core = false;
    /// Rule switches turned off, comma-separated (SixGivesAnotherTurn, SixAlsoBringsCoinOut,
    /// TurnOnKilling, TurnOnReachingHome).
    std::string rulesOff;
};

/// The lines of a run, a line per match in the order of the matches, and its totals. The totals add
/// the matches in that order, so a run over any number of processes sums to the same figures.
class SimulationTally {
public:
    SimulationTally(std::ostream& out, bool json) : out_(out), json_(json) {}
    /// Writes the line of match `number` (from 1) and adds it to the totals.
    void add(const MatchReport& r, int number);
    int played() const { return played_; }
    int violations() const { return violations_; }
    /// The totals line. `wallSeconds` is what the run took; `workers` the processes that played it.
    void writeTotal(double wallSeconds, int workers);

private:
    std::ostream& out_;
    bool json_;
    MatchReport total_;
    int played_ = 0, violations_ = 0;
    /// Matches won (the first colour home), by colour number.
    std::array<long, 4> wins_{};
};

/// `--simulate` in this process: the matches of the run, a line per match and the totals. The first
/// violation ends the run. Returns the exit status.
int runSimulation(platform::Engine& engine, const SimulationRun& run, std::ostream& out);

}  // namespace game

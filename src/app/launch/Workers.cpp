/*
 * Splits a simulation over child processes and merges their reports into one tally. Each worker
 * gets an interleaved share of the seeds and writes a JSON report a line; the parent turns each
 * seed back into a match number and tallies in that order, so the result does not depend on which
 * worker is faster.
 */
#include "app/launch/Workers.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>

#include "platform/backend/posix/ChildProcesses.h"
#include "platform/core/DataError.h"

namespace launch {
namespace {

/// The arguments of worker k of `jobs`: its share of the seeds, one JSON report a line.
std::vector<std::string> workerArguments(const game::SimulationRun& run, int k, int jobs,
                                         const std::vector<std::string>& passOn) {
    // Rounds up, so the first workers take the remainder: 10 matches over 4 jobs give 3, 3, 2 and
    // 2.
    const int share = (run.matches - k + jobs - 1) / jobs;
    std::vector<std::string> a = passOn;
    // Worker k starts k strides in and steps over the other workers' seeds. With first seed 100,
    // stride 1 and 4 jobs, worker 1 plays 101, 105 and 109.
    a.insert(a.end(), {"--simulate", std::to_string(share), "--seed",
                       std::to_string(run.firstSeed + static_cast<std::uint64_t>(k) * run.seedStride), "--seed-stride",
                       std::to_string(run.seedStride * static_cast<std::uint64_t>(jobs)), "--jobs", "1", "--json"});
    if (!run.seats.empty()) a.insert(a.end(), {"--seats", run.seats});
    if (run.pawns != game::SimulationRun{}.pawns) a.insert(a.end(), {"--pawns", std::to_string(run.pawns)});
    if (run.captureBeforeHome) a.push_back("--capture-before-home");
    if (run.checkSteps) a.push_back("--check-steps");
    if (run.checkResume) a.push_back("--check-resume");
    if (run.checkCore) a.push_back("--check-core");
    if (run.core) a.push_back("--core");
    if (!run.rulesOff.empty()) a.insert(a.end(), {"--rules-off", run.rulesOff});
    return a;
}

/// A line a worker wrote: a match report, or nothing for its own totals line.
bool readReport(const std::string& line, int worker, game::MatchReport& report) {
    try {
        const platform::json j = platform::json::parse(line);
        if (j.contains("total")) return false;
        report = game::MatchReport::fromJson(j);
        return true;
    } catch (const std::exception& e) {
        throw platform::DataError("simulation worker " + std::to_string(worker) + " wrote a line that is no match report (" +
                                  e.what() + "): " + line.substr(0, 200));
    }
}

}  // namespace

int runSimulationOnWorkers(const std::filesystem::path& program, const game::SimulationRun& run, int jobs,
                           const std::vector<std::string>& passOn, std::ostream& out) {
    // No more workers than matches, so none has an empty share, but at least one even for zero
    // matches.
    jobs = std::max(1, std::min(jobs, run.matches));
    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<std::vector<std::string>> arguments;
    for (int k = 0; k < jobs; ++k) arguments.push_back(workerArguments(run, k, jobs, passOn));
    platform::posix::ChildProcesses workers(program, arguments);

    game::SimulationTally tally(out, run.json);
    std::map<std::uint64_t, game::MatchReport> waiting;  // by match number, until those before it came
    std::uint64_t next = 0;
    bool violated = false;
    std::string line;
    int worker = 0;
    while (!violated && workers.nextLine(line, worker)) {
        game::MatchReport r;
        if (!readReport(line, worker, r)) continue;
        violated = !r.violation.empty();
        // Undoes the seed arithmetic of workerArguments: seed 105 with first seed 100 and stride 1
        // is match 5.
        const std::uint64_t match = (r.seed - run.firstSeed) / run.seedStride;
        waiting.emplace(match, std::move(r));
        // Tallies the unbroken run from next on. If match 2 arrives first it waits until 0 and 1
        // are in. Reports count from 0, the tally from 1.
        for (auto it = waiting.begin(); it != waiting.end() && it->first == next; it = waiting.erase(it), ++next)
            tally.add(it->second, static_cast<int>(it->first) + 1);
    }
    if (violated) workers.stopAll();  // the first violation stops the run
    // After a violation, earlier matches may never report, so the violating one can still be
    // waiting; it is tallied here, past the gaps.
    for (const auto& [match, r] : waiting) tally.add(r, static_cast<int>(match) + 1);
    const std::vector<int> statuses = workers.waitAll();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    tally.writeTotal(wallSeconds, jobs);
    // Returns before the statuses are looked at, since workers stopped early need not have ended
    // with 0.
    if (violated) return 1;
    for (std::size_t k = 0; k < statuses.size(); ++k)
        if (statuses[k] != 0) {
            std::cerr << "dicetable: simulation worker " << k << " stopped with status " << statuses[k] << "\n";
            return 1;
        }
    // Catches workers that ended with status 0 yet reported too few or too many matches.
    if (tally.played() != run.matches) {
        std::cerr << "dicetable: the workers reported " << tally.played() << " of " << run.matches << " matches\n";
        return 1;
    }
    return tally.violations() == 0 ? 0 : 1;
}

}  // namespace launch

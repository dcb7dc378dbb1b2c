// Long simulator runs on every core: worker processes of the same program, each playing its share
// of the seeds, and the run that merges what they report.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <sys/types.h>
#include <vector>

#include "game/sim/MatchSimulator.h"

namespace launch {

/// Child processes started from one program, each with its own arguments, whose standard output is
/// read line by line as it comes; standard error stays the caller's. The engine and its statics are
/// per process, so each worker plays its matches alone.
class WorkerProcesses {
public:
    /// Starts `program` once per argument list. Throws std::runtime_error when one cannot start.
    WorkerProcesses(const std::filesystem::path& program, const std::vector<std::vector<std::string>>& argumentsOfEach);
    /// Ends the workers still running and waits for them.
    ~WorkerProcesses();
    WorkerProcesses(const WorkerProcesses&) = delete;
    WorkerProcesses& operator=(const WorkerProcesses&) = delete;

    /// Waits for the next whole line any worker writes; false once every worker has closed its
    /// output. A last line without a newline counts as a line.
    bool nextLine(std::string& line, int& worker);
    /// Ends every worker still running (SIGTERM); their output is dropped.
    void stopAll();
    /// Waits until each worker has ended: its exit status, or 128 + the signal that ended it.
    std::vector<int> waitAll();

private:
    struct Worker {
        pid_t pid = -1;
        int output = -1;  // read end of its standard output; -1 once closed
        std::string pending;
        int status = -1;
    };
    bool takeLine(Worker& w, std::string& line);
    void closeOutput(Worker& w);

    std::vector<Worker> workers_;
};

/// `--simulate` over `jobs` worker processes of `program`: worker k plays every jobs-th seed from
/// firstSeed + k, with `passOn` added to its arguments (the scene and preference folders). The
/// lines come out in the order of the matches and the totals are those of the same run in one
/// process. The first violation any worker reports stops them all. Returns the exit status.
int runSimulationOnWorkers(const std::filesystem::path& program, const game::SimulationRun& run, int jobs,
                           const std::vector<std::string>& passOn, std::ostream& out);

}  // namespace launch

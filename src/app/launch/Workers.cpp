#include "app/launch/Workers.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/DataError.h"

extern char** environ;

namespace launch {
namespace {

pid_t spawnWithOutputTo(const std::filesystem::path& program, const std::vector<std::string>& arguments, int output) {
    std::vector<std::string> words{program.filename().string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start a worker process " + program.string() + ": " + std::strerror(error));
    return pid;
}

int exitStatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return 255;
}

}  // namespace

WorkerProcesses::WorkerProcesses(const std::filesystem::path& program,
                                 const std::vector<std::vector<std::string>>& argumentsOfEach) {
    workers_.reserve(argumentsOfEach.size());
    try {
        for (const auto& arguments : argumentsOfEach) {
            int ends[2];
            // Close-on-exec, so no worker inherits another's pipe and each sees its end of output.
            if (pipe2(ends, O_CLOEXEC) != 0)
                throw std::runtime_error(std::string("cannot make a pipe for a worker: ") + std::strerror(errno));
            Worker w;
            w.output = ends[0];
            try {
                w.pid = spawnWithOutputTo(program, arguments, ends[1]);
            } catch (...) {
                close(ends[0]), close(ends[1]);
                throw;
            }
            close(ends[1]);
            workers_.push_back(std::move(w));
        }
    } catch (...) {
        stopAll();
        waitAll();
        throw;
    }
}

WorkerProcesses::~WorkerProcesses() {
    stopAll();
    waitAll();
}

bool WorkerProcesses::takeLine(Worker& w, std::string& line) {
    const auto end = w.pending.find('\n');
    if (end == std::string::npos) return false;
    line.assign(w.pending, 0, end);
    w.pending.erase(0, end + 1);
    return true;
}

void WorkerProcesses::closeOutput(Worker& w) {
    if (w.output < 0) return;
    close(w.output);
    w.output = -1;
}

bool WorkerProcesses::nextLine(std::string& line, int& worker) {
    for (;;) {
        std::vector<pollfd> open;
        std::vector<int> owner;
        for (std::size_t i = 0; i < workers_.size(); ++i) {
            Worker& w = workers_[i];
            if (takeLine(w, line)) {
                worker = static_cast<int>(i);
                return true;
            }
            if (w.output >= 0) {
                open.push_back({w.output, POLLIN, 0});
                owner.push_back(static_cast<int>(i));
            } else if (!w.pending.empty()) {
                line = std::move(w.pending);
                w.pending.clear();
                worker = static_cast<int>(i);
                return true;
            }
        }
        if (open.empty()) return false;
        if (poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("cannot wait for the workers' output: ") + std::strerror(errno));
        }
        for (std::size_t k = 0; k < open.size(); ++k) {
            if (open[k].revents == 0) continue;
            Worker& w = workers_[owner[k]];
            char buffer[65536];
            const ssize_t n = read(w.output, buffer, sizeof buffer);
            if (n > 0)
                w.pending.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                closeOutput(w);
        }
    }
}

void WorkerProcesses::stopAll() {
    for (Worker& w : workers_) {
        if (w.pid > 0 && w.status < 0) kill(w.pid, SIGTERM);
        closeOutput(w);
        w.pending.clear();
    }
}

std::vector<int> WorkerProcesses::waitAll() {
    std::vector<int> statuses;
    for (Worker& w : workers_) {
        if (w.pid > 0 && w.status < 0) {
            int raw = 0;
            while (waitpid(w.pid, &raw, 0) < 0 && errno == EINTR) {
            }
            w.status = exitStatusOf(raw);
        }
        statuses.push_back(w.status);
    }
    return statuses;
}

namespace {

/// The arguments of worker k of `jobs`: its share of the seeds, one JSON report a line.
std::vector<std::string> workerArguments(const game::SimulationRun& run, int k, int jobs,
                                         const std::vector<std::string>& passOn) {
    const int share = (run.matches - k + jobs - 1) / jobs;
    std::vector<std::string> a = passOn;
    a.insert(a.end(), {"--simulate", std::to_string(share), "--seed",
                       std::to_string(run.firstSeed + static_cast<std::uint64_t>(k) * run.seedStride), "--seed-stride",
                       std::to_string(run.seedStride * static_cast<std::uint64_t>(jobs)), "--jobs", "1", "--json"});
    if (!run.seats.empty()) a.insert(a.end(), {"--seats", run.seats});
    if (run.checkSteps) a.push_back("--check-steps");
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
    jobs = std::max(1, std::min(jobs, run.matches));
    const auto wallStart = std::chrono::steady_clock::now();
    std::vector<std::vector<std::string>> arguments;
    for (int k = 0; k < jobs; ++k) arguments.push_back(workerArguments(run, k, jobs, passOn));
    WorkerProcesses workers(program, arguments);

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
        const std::uint64_t match = (r.seed - run.firstSeed) / run.seedStride;
        waiting.emplace(match, std::move(r));
        for (auto it = waiting.begin(); it != waiting.end() && it->first == next; it = waiting.erase(it), ++next)
            tally.add(it->second, static_cast<int>(it->first) + 1);
    }
    if (violated) workers.stopAll();  // the first violation stops the run
    for (const auto& [match, r] : waiting) tally.add(r, static_cast<int>(match) + 1);
    const std::vector<int> statuses = workers.waitAll();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    tally.writeTotal(wallSeconds, jobs);
    if (violated) return 1;
    for (std::size_t k = 0; k < statuses.size(); ++k)
        if (statuses[k] != 0) {
            std::cerr << "dicetable: simulation worker " << k << " stopped with status " << statuses[k] << "\n";
            return 1;
        }
    if (tally.played() != run.matches) {
        std::cerr << "dicetable: the workers reported " << tally.played() << " of " << run.matches << " matches\n";
        return 1;
    }
    return tally.violations() == 0 ? 0 : 1;
}

}  // namespace launch

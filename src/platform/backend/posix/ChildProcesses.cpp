/*
 * Spawns child processes and merges their standard output, line by line, into one stream. The
 * constructor gives each worker a pipe and keeps its read end; nextLine polls those ends, gathers
 * bytes in each worker's pending text and hands out one line per call. A worker's status stays
 * negative until waitAll has reaped it, which keeps stopAll and a second waitAll from touching a
 * finished pid. The destructor runs stopAll before waitAll, so it waits only for children already
 * told to end.
 */
#include "platform/backend/posix/ChildProcesses.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::posix {
namespace {

pid_t spawnWithOutputTo(const std::filesystem::path& program, const std::vector<std::string>& arguments, int output) {
    std::vector<std::string> words{program.filename().string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into the strings of words, so words must be complete first: a later insertion
    // could move them.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on standard output does not inherit close-on-exec, so it survives the exec
    // while the pipe's own descriptors close.
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start a worker process " + program.string() + ": " + std::strerror(error));
    return pid;
}

// Follows the shell's convention: exit code 3 gives 3, while death by SIGTERM (15) gives 128 + 15
// = 143.
int exitStatusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return 255;
}

}  // namespace

std::filesystem::path thisProgram() { return "/proc/self/exe"; }

bool startAndForget(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) env.push_back(*e);
    env.push_back(nullptr);
    pid_t pid = -1;
    if (const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), env.data())) {
        error = std::strerror(failed);
        return false;
    }
    // The pid is captured by value because this function returns while the detached thread may
    // still be waiting.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

ChildProcesses::ChildProcesses(const std::filesystem::path& program,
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
            // The parent must drop its copy of the write end, or read would never report end of
            // file and nextLine would wait forever.
            close(ends[1]);
            workers_.push_back(std::move(w));
        }
    } catch (...) {
        // The destructor does not run when a constructor throws, so the workers already started
        // are ended and reaped here.
        stopAll();
        waitAll();
        throw;
    }
}

ChildProcesses::~ChildProcesses() {
    stopAll();
    waitAll();
}

bool ChildProcesses::takeLine(Worker& w, std::string& line) {
    const auto end = w.pending.find('\n');
    if (end == std::string::npos) return false;
    // With "a\nbc" pending, line becomes "a" and "bc" stays until its newline arrives.
    line.assign(w.pending, 0, end);
    w.pending.erase(0, end + 1);
    return true;
}

void ChildProcesses::closeOutput(Worker& w) {
    if (w.output < 0) return;
    close(w.output);
    w.output = -1;
}

bool ChildProcesses::nextLine(std::string& line, int& worker) {
    for (;;) {
        // Rebuilt each round, since outputs close along the way; owner[k] is the index of the
        // worker behind open[k]. Lines already buffered are returned before any polling.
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
            // Any event leads to a read, not just POLLIN: a hang-up without data makes read return
            // 0, which closes this output.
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

void ChildProcesses::stopAll() {
    for (Worker& w : workers_) {
        // Once reaped, a pid may be reused by the system, so only workers without a status are
        // signalled.
        if (w.pid > 0 && w.status < 0) kill(w.pid, SIGTERM);
        closeOutput(w);
        w.pending.clear();
    }
}

std::vector<int> ChildProcesses::waitAll() {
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

}  // namespace platform::posix

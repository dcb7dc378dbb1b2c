// Child processes of a program, each with its standard output read line by line: the POSIX part of
// a long simulator run over every core.
#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::posix {

/// The running program's own file, to start more of it.
std::filesystem::path thisProgram();

/// Starts `program` (looked up on PATH) with `arguments` and does not wait for it: a thread of its
/// own waits for it to end, so it never stays behind as a zombie, however long it runs. It gets the
/// environment without LD_PRELOAD (which a launcher may set for the game alone). False, with the
/// reason in `error`, when it cannot be started.
bool startAndForget(const std::string& program, const std::vector<std::string>& arguments, std::string& error);

/// Child processes started from one program, each with its own arguments, whose standard output is
/// read line by line as it comes; standard error stays the caller's.
class ChildProcesses {
public:
    /// Starts `program` once per argument list. Throws std::runtime_error when one cannot start.
    ChildProcesses(const std::filesystem::path& program, const std::vector<std::vector<std::string>>& argumentsOfEach);
    /// Ends the workers still running and waits for them.
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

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

}  // namespace platform::posix

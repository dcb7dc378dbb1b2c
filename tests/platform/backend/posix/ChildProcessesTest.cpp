// The child processes of a long simulator run: every line each one writes arrives, statuses are
// reported, and a run that is stopped ends them all.

#include "platform/backend/posix/ChildProcesses.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform::posix {
namespace {

const std::filesystem::path kShell = "/bin/sh";

// Reads until nextLine reports that no more output will come, and sorts the lines by worker, since
// those of different workers may arrive in any mixture. A worker that wrote nothing gets no entry
// here.
std::map<int, std::vector<std::string>> linesOfEach(ChildProcesses& workers) {
    std::map<int, std::vector<std::string>> lines;
    std::string line;
    int worker = -1;
    while (workers.nextLine(line, worker)) lines[worker].push_back(line);
    return lines;
}

TEST(ChildProcessesTest, EveryLineOfEveryWorkerArrivesInItsOrderWithItsStatus) {
    // The three workers cover ordinary lines, a last line that ends with the output instead of a
    // newline, and no output at all. Status 3 in the middle shows that statuses keep the order of
    // the workers.
    ChildProcesses workers(kShell, {{"-c", "echo a; echo b; exit 0"},
                                     {"-c", "printf 'first\\nlast without a newline'; exit 3"},
                                     {"-c", "exit 0"}});
    auto lines = linesOfEach(workers);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"first", "last without a newline"}));
    EXPECT_TRUE(lines[2].empty());
    EXPECT_EQ(workers.waitAll(), (std::vector<int>{0, 3, 0}));
}

TEST(ChildProcessesTest, LongLinesArriveWhole) {
    // tr turns the zero bytes into x and echo adds the newline. 200,000 bytes are more than a pipe
    // usually holds, so the line has to be put together from several reads.
    ChildProcesses workers(kShell, {{"-c", "head -c 200000 /dev/zero | tr '\\0' x; echo"}});
    auto lines = linesOfEach(workers);
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(lines[0][0], std::string(200000, 'x'));
}

TEST(ChildProcessesTest, StoppingEndsWorkersThatWouldRunOn) {
    // exec replaces the shell by sleep, so the worker's own process is the one that sleeps and no
    // child of the shell is left running after the stop.
    ChildProcesses workers(kShell, {{"-c", "echo started; exec sleep 60"}, {"-c", "exec sleep 60"}});
    std::string line;
    int worker = -1;
    ASSERT_TRUE(workers.nextLine(line, worker));
    EXPECT_EQ(line, "started");
    workers.stopAll();
    EXPECT_FALSE(workers.nextLine(line, worker));
    // 128 plus the signal's number, as a shell reports it: SIGTERM is 15, which gives 143.
    EXPECT_EQ(workers.waitAll(), (std::vector<int>{128 + 15, 128 + 15}));
}

TEST(ChildProcessesTest, AProgramThatCannotStartIsNamed) {
    try {
        ChildProcesses workers("/nonexistent/dicetable", {{"--simulate", "1"}});
        std::string line;
        int worker = -1;
        // posix_spawn may report the failure itself or as the child's exit status 127.
        EXPECT_FALSE(workers.nextLine(line, worker));
        EXPECT_EQ(workers.waitAll(), std::vector<int>{127});
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/dicetable"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace platform::posix

// Kills a process that saves preference snapshots in a loop, at random moments, and checks after
// every kill that the real store on the same folder reads back one whole snapshot: the last one the
// writer finished or a later one, never a mix, never a file set aside.
//
// usage: pref_crash_soak FOLDER ROUNDS [SEED]
// FOLDER is emptied first and removed when every round passed. Exits 1 at the first bad round.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using platform::PrefStore;

constexpr int kEntries = 64;
constexpr int kEntryChars = 256;  // about 20 KB a snapshot: a save takes several writes' worth of time

std::string entryKey(int i) { return "entry-" + std::to_string(i); }

/// The text every entry of snapshot `n` holds: a mix of two snapshots cannot pass for one.
std::string entryText(std::int64_t n, int i) {
    const std::string unit = std::to_string(n) + ":" + std::to_string(i) + ";";
    std::string text;
    while (text.size() < kEntryChars) text += unit;
    return text;
}

void fill(PrefStore& store, int n) {
    store.setInt("snapshot", n);
    for (int i = 0; i < kEntries; ++i) store.setString(entryKey(i), entryText(n, i));
}

/// The snapshot the store holds, -1 when it is empty; throws when it holds anything else.
int snapshotIn(const PrefStore& store) {
    if (store.values().empty()) return -1;
    const int n = store.getInt("snapshot", -1);
    if (n < 0 || store.values().size() != kEntries + 1) throw std::runtime_error("not one whole snapshot");
    for (int i = 0; i < kEntries; ++i)
        if (store.getString(entryKey(i)) != entryText(n, i))
            throw std::runtime_error(entryKey(i) + " does not belong to snapshot " + std::to_string(n));
    return n;
}

/// The writer: saves the next snapshots for ever, and says on `ready` once the first is saved.
[[noreturn]] void writeSnapshots(const fs::path& folder, int ready) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
    platform::Log::setEchoToStderr(false);
    PrefStore store(folder);
    int n = store.getInt("snapshot", -1);
    for (bool first = true;; first = false) {
        fill(store, ++n);
        if (!store.save()) ::_exit(3);
        if (first && ::write(ready, "x", 1) != 1) ::_exit(4);
    }
}

struct Round {
    int snapshot = -1;
    bool cutOffSave = false;  // the kill left a temporary file: it landed inside a save
};

/// One writer started and killed; then the store as the next launch opens it.
Round killOneWriter(const fs::path& folder, std::mt19937_64& random) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t writer = ::fork();
    if (writer < 0) throw std::runtime_error("cannot start the writer");
    if (writer == 0) {
        ::close(pipeEnds[0]);
        writeSnapshots(folder, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    ssize_t got = 0;
    do got = ::read(pipeEnds[0], &byte, 1);
    while (got < 0 && errno == EINTR);
    ::close(pipeEnds[0]);
    if (got == 1) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    if (got != 1)
        throw std::runtime_error("the writer ended before its first save (status " + std::to_string(status) +
                                 ")");

    Round round;
    round.cutOffSave = fs::exists(folder / "prefs.json.tmp");
    const PrefStore nextLaunch(folder);
    for (const std::string& line : platform::Log::takeCapturedLines())
        throw std::runtime_error("opening logged: " + line);
    round.snapshot = snapshotIn(nextLaunch);
    return round;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: pref_crash_soak FOLDER ROUNDS [SEED]\n";
        return 2;
    }
    const fs::path folder = argv[1];
    const int rounds = std::atoi(argv[2]);
    const std::uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : std::random_device{}();
    std::mt19937_64 random(seed);
    fs::remove_all(folder);
    fs::create_directories(folder);
    platform::Log::setEchoToStderr(false);

    int last = -1, cutOff = 0;
    for (int r = 1; r <= rounds; ++r) {
        try {
            const Round round = killOneWriter(folder, random);
            // The writer had finished snapshot last + 1 before the kill: that one or a later one.
            if (round.snapshot <= last)
                throw std::runtime_error("snapshot " + std::to_string(round.snapshot) + " after " +
                                         std::to_string(last) + ": a finished save was lost");
            last = round.snapshot;
            cutOff += round.cutOffSave;
        } catch (const std::exception& e) {
            std::cerr << "pref_crash_soak: round " << r << " of " << rounds << " (seed " << seed
                      << "): " << e.what() << "; the folder is kept: " << folder.string() << "\n";
            return 1;
        }
    }
    std::cout << "pref_crash_soak: " << rounds << " writers killed (seed " << seed << "), " << cutOff
              << " of them inside a save; the store read one whole snapshot every time, the last " << last
              << "\n";
    fs::remove_all(folder);
    return 0;
}

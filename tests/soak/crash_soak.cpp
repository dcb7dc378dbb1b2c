// Kills a process that saves a durable file in a loop, at random moments, and checks after every
// kill what the next launch finds: one whole save, the last one the writer finished or a later one,
// never a mix, never a file set aside, never a word in the log; and that the save after it goes
// through. Two files: the preference store (snapshots of many entries) and the saved match.
//
// usage: crash_soak prefs|match FOLDER ROUNDS [SEED]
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
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "game/state/SavedMatch.h"
#include "game/turns/MatchResume.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/DurableFile.h"
#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using platform::PrefStore;

/// One kind of durable file: how the writer saves numbered snapshots of it, and what the next
/// launch reads back.
class SavedFile {
public:
    virtual ~SavedFile() = default;
    /// The temporary file a cut-off save leaves.
    virtual fs::path temporary(const fs::path& folder) const = 0;
    /// In the writer: saves snapshot `first`, says so on `ready`, then saves the next ones for ever.
    [[noreturn]] virtual void saveForEver(const fs::path& folder, int first, int ready) const = 0;
    /// As the next launch: the snapshot found (throws when it is not one whole snapshot), after which
    /// this saves the next one itself and returns its number.
    virtual int openAndSaveNext(const fs::path& folder) const = 0;

protected:
    static void saved(bool ok, bool first, int ready) {
        if (!ok) ::_exit(3);
        if (first && ::write(ready, "x", 1) != 1) ::_exit(4);
    }
};

// --------------------------------------------------------------------------------------------
// The preference store: about 20 KB a snapshot, so a save takes several writes' worth of time.

class Preferences : public SavedFile {
public:
    fs::path temporary(const fs::path& folder) const override { return folder / "prefs.json.tmp"; }

    [[noreturn]] void saveForEver(const fs::path& folder, int first, int ready) const override {
        PrefStore store(folder);
        for (int n = first;; ++n) {
            fill(store, n);
            saved(store.save(), n == first, ready);
        }
    }

    int openAndSaveNext(const fs::path& folder) const override {
        PrefStore nextLaunch(folder);
        const int found = snapshotIn(nextLaunch);
        fill(nextLaunch, found + 1);
        if (!nextLaunch.save()) throw std::runtime_error("the save after the kill failed");
        if (snapshotIn(PrefStore(folder)) != found + 1)
            throw std::runtime_error("the save after the kill was lost");
        return found + 1;
    }

private:
    static constexpr int kEntries = 64;
    static constexpr int kEntryChars = 256;

    static std::string entryKey(int i) { return "entry-" + std::to_string(i); }

    /// The text every entry of snapshot `n` holds: a mix of two snapshots cannot pass for one.
    static std::string entryText(std::int64_t n, int i) {
        const std::string unit = std::to_string(n) + ":" + std::to_string(i) + ";";
        std::string text;
        while (text.size() < kEntryChars) text += unit;
        return text;
    }

    static void fill(PrefStore& store, int n) {
        store.setInt("snapshot", n);
        for (int i = 0; i < kEntries; ++i) store.setString(entryKey(i), entryText(n, i));
    }

    /// The snapshot the store holds, -1 when it is empty; throws when it holds anything else.
    static int snapshotIn(const PrefStore& store) {
        if (store.values().empty()) return -1;
        const int n = store.getInt("snapshot", -1);
        if (n < 0 || store.values().size() != kEntries + 1)
            throw std::runtime_error("not one whole snapshot");
        for (int i = 0; i < kEntries; ++i)
            if (store.getString(entryKey(i)) != entryText(n, i))
                throw std::runtime_error(entryKey(i) + " does not belong to snapshot " + std::to_string(n));
        return n;
    }
};

// --------------------------------------------------------------------------------------------
// The saved match, through the game's own reader and writer: snapshot n is a match of n rolls.

class Match : public SavedFile {
public:
    fs::path temporary(const fs::path& folder) const override { return folder / "match.json.tmp"; }

    [[noreturn]] void saveForEver(const fs::path& folder, int first, int ready) const override {
        const platform::DurableFile file(folder / "match.json");
        for (int n = first;; ++n) saved(game::resume::writeSaveFile(file, numbered(n)), n == first, ready);
    }

    int openAndSaveNext(const fs::path& folder) const override {
        const fs::path file = folder / "match.json";
        const std::optional<game::SavedMatch> found = game::resume::readSaveFile(file);  // the menu opens it
        if (!found) throw std::runtime_error("no saved match");
        const int n = static_cast<int>(found->rolls);
        if (*found != numbered(n)) throw std::runtime_error("not the whole match " + std::to_string(n));
        if (!game::resume::writeSaveFile(platform::DurableFile(file), numbered(n + 1)))
            throw std::runtime_error("the save after the kill failed");
        if (game::resume::readSaveFile(file) != numbered(n + 1))
            throw std::runtime_error("the save after the kill was lost");
        return n + 1;
    }

private:
    /// Red against Blue, every pawn in its yard, Red to roll.
    static game::SavedMatch numbered(int n) {
        game::SavedMatch m;
        m.seats = {game::PlayerState::None, game::PlayerState::None, game::PlayerState::Cpu,
                   game::PlayerState::Cpu};
        m.numberOfPlayers = 2;
        for (auto& pawns : m.pawns) pawns.assign(game::rules::kMaxPawns, game::SavedPawn{});
        m.blockedIndexes = {0, 0, 0, 0};
        m.turn = game::PawnType::Red;
        platform::Random::seed(static_cast<std::uint64_t>(n));
        m.random = platform::Random::state();
        m.rolls = m.moves = n;
        return m;
    }
};

struct Round {
    int snapshot = -1;
    bool cutOffSave = false;  // the kill left a temporary file: it landed inside a save
};

/// One writer started and killed; then the file as the next launch opens it.
Round killOneWriter(const SavedFile& kind, const fs::path& folder, int first, std::mt19937_64& random) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t writer = ::fork();
    if (writer < 0) throw std::runtime_error("cannot start the writer");
    if (writer == 0) {
        ::close(pipeEnds[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
        platform::Log::setEchoToStderr(false);
        kind.saveForEver(folder, first, pipeEnds[1]);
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
    round.cutOffSave = fs::exists(fs::symlink_status(kind.temporary(folder)));
    round.snapshot = kind.openAndSaveNext(folder);
    for (const std::string& line : platform::Log::takeCapturedLines())
        throw std::runtime_error("opening logged: " + line);
    return round;
}

std::unique_ptr<SavedFile> kindNamed(const std::string& name) {
    if (name == "prefs") return std::make_unique<Preferences>();
    if (name == "match") return std::make_unique<Match>();
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<SavedFile> kind = argc >= 2 ? kindNamed(argv[1]) : nullptr;
    if (argc < 4 || argc > 5 || !kind) {
        std::cerr << "usage: crash_soak prefs|match FOLDER ROUNDS [SEED]\n";
        return 2;
    }
    const fs::path folder = argv[2];
    const int rounds = std::atoi(argv[3]);
    const std::uint64_t seed = argc == 5 ? std::strtoull(argv[4], nullptr, 10) : std::random_device{}();
    std::mt19937_64 random(seed);
    fs::remove_all(folder);
    fs::create_directories(folder);
    platform::Log::setEchoToStderr(false);

    int last = -1, cutOff = 0;
    for (int r = 1; r <= rounds; ++r) {
        try {
            // The writer finishes snapshot last + 1 before the kill: that one or a later one is found,
            // and the next launch saves the one after it.
            const Round round = killOneWriter(*kind, folder, last + 1, random);
            if (round.snapshot <= last + 1)
                throw std::runtime_error("snapshot " + std::to_string(round.snapshot - 1) + " after " +
                                         std::to_string(last) + ": a finished save was lost");
            last = round.snapshot;
            cutOff += round.cutOffSave;
        } catch (const std::exception& e) {
            std::cerr << "crash_soak " << argv[1] << ": round " << r << " of " << rounds << " (seed " << seed
                      << "): " << e.what() << "; the folder is kept: " << folder.string() << "\n";
            return 1;
        }
    }
    std::cout << "crash_soak " << argv[1] << ": " << rounds << " writers killed (seed " << seed << "), "
              << cutOff << " of them inside a save; the next launch found one whole save and saved after it "
              << "every time, the last " << last << "\n";
    fs::remove_all(folder);
    return 0;
}

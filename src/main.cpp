// Dice Table: picks a backend (window, drive protocol, screenshot or simulator) and runs it.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/launch/Launch.h"
#include "app/launch/MatchCommands.h"
#include "app/launch/Workers.h"
#include "platform/backend/posix/ChildProcesses.h"
#include "platform/backend/posix/Folders.h"
#include "dicetable/Version.h"
#include "game/sim/CoreSimulator.h"
#include "game/rules/Rules.h"
#include "game/sim/MatchSimulator.h"
#include "game/state/Seats.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/components/Installation.h"
#include "platform/core/Engine.h"
#include "platform/services/RecordingServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/drive/CommandLine.h"
#include "platform/drive/DriveSession.h"

namespace {

struct Options {
    bool drive = false;
    std::string screenshot;
    int frames = 3;
    std::string screen;
    std::optional<int> scene;
    std::string scenes;
    std::string prefs;
    std::string seed;
    std::string seats;
    int simulate = 0;  // matches; 0: no simulator run
    int jobs = 0;      // 0: one worker per core
    /// What a simulator run plays and checks, as its options say (its matches, seed and seats
    /// are those above).
    game::SimulationRun sim;
};

/// The player's own preference folder: by the desktop's rules on a Linux desktop, the folder the
/// platform gives an app elsewhere (a phone). Empty, with the reason in `why`, when there is none.
std::filesystem::path playerDataFolder(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
    return platform::posix::dataHomeFolder("DiceTable", why);
#else
    const std::string folder = platform::sdl::userDataFolder();
    if (folder.empty()) why = "the system gives the game no folder of its own";
    return folder;
#endif
}

/// The preference folder of this run: none for the simulator, which keeps nothing (its workers
/// neither); the one asked for; a fresh temporary one for the other headless runs, which must never touch the player's
/// own preferences; the player's own for the window, or none, said in one log line, where there is
/// no folder to keep them in.
launch::PrefsFolder prefsFolderFor(const Options& o, bool headless) {
    if (o.simulate > 0) return launch::PrefsFolder::none();
    if (!o.prefs.empty()) return launch::PrefsFolder(o.prefs);
    if (headless) return launch::PrefsFolder(std::filesystem::path());
    std::string why;
    std::filesystem::path folder = playerDataFolder(why);
    if (!folder.empty()) return launch::PrefsFolder(std::move(folder));
    platform::Log::line("Prefs: no folder to keep the preferences in (" + why +
                        "): this run keeps them in memory only and saves nothing");
    return launch::PrefsFolder::none();
}

/// Another running game holds the folder: said on standard error and, with a window, in a box.
void sayTheFolderIsInUse(const launch::PrefsFolder& prefs, bool windowed) {
    const std::string message = "another Dice Table is running on the preference folder " + prefs.path().string() +
                                ": this one reads it but saves nothing there, neither preferences nor a match";
    std::cerr << "dicetable: " << message << "\n";
    if (windowed) platform::sdl::showNoticeBox(message);
}

/// The seed asked for, read as the drive protocol's `seed` command reads it (0 to 2^64 - 1 and
/// nothing else: no sign, no exponent). Throws DataError naming --seed otherwise.
std::optional<std::uint64_t> seedOf(const Options& o) {
    if (o.seed.empty()) return std::nullopt;
    return platform::drive::parseWhole<std::uint64_t>(o.seed, "--seed", 0, UINT64_MAX);
}

// Steps by a fixed 1/60 s instead of the clock, so the picture does not depend on the machine's
// speed: the default 3 frames are 0.05 s of game time. With 0 frames the scene is rendered as it
// was loaded.
int runScreenshot(platform::Engine& engine, const Options& o) {
    engine.loadScene(launch::startScene(engine, o.scene));
    for (int i = 0; i < o.frames; ++i) engine.step(1.0f / 60.0f);
    std::string error;
    if (!platform::sdl::renderToPng(engine, o.screenshot, error)) {
        std::cerr << "dicetable: screenshot failed: " << error << "\n";
        return 1;
    }
    return 0;
}

int runSimulate(platform::Engine& engine, const Options& o) {
    if (std::string error = game::simulatorSeatsProblem(o.seats); !error.empty()) {
        std::cerr << "dicetable: --seats: " << error << "\n";
        return 2;
    }
    game::MatchSimulator::Options setUp;
    setUp.seats = o.seats;
    setUp.rulesOff = o.sim.rulesOff;
    if (std::string error = game::setUpSimulatedMatch(setUp); !error.empty()) {
        std::cerr << "dicetable: --rules-off: " << error << "\n";
        return 2;
    }
    // Thousands of matches log millions of lines that nobody reads.
    platform::Log::setEchoToStderr(false);
    platform::Log::setCaptureLimit(40);  // kept for the report of a violation
    engine.recording().setRecording(false);
    game::SimulationRun run = o.sim;
    run.matches = o.simulate;
    run.firstSeed = seedOf(o).value_or(1);
    run.seats = o.seats;
    const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (jobs == 1 || o.simulate == 1) return game::runSimulation(engine, run, std::cout);
    std::vector<std::string> passOn;
    if (!o.scenes.empty()) passOn.insert(passOn.end(), {"--scenes", o.scenes});
    return launch::runSimulationOnWorkers(platform::posix::thisProgram(), run, jobs, passOn, std::cout);
}

int runWindowed(platform::Engine& engine, const Options& o) {
    // Checked before the window is opened, so that a machine without a display gets a hint at the
    // headless modes and exit code 2.
    if (!platform::sdl::displayAvailable()) {
        std::cerr << "dicetable: no display to open a window on (DISPLAY / WAYLAND_DISPLAY are not set).\n"
                     "Run it headless instead:\n"
                     "  dicetable --screenshot out.png [--scene N]   renders a frame into a PNG\n"
                     "  dicetable --drive                            takes drive commands on stdin\n";
        return 2;
    }
    // The window loads the first scene once its screen size is known and its sound output chosen.
    return platform::sdl::runWindow(engine, {.startScene = launch::startScene(engine, o.scene)});
}

/// Says why the game stops: on standard error always, and in a message box when it was started
/// with a window, which would otherwise just vanish.
int reportFatal(const std::string& message, bool windowed) {
    std::cerr << "dicetable: " << message << "\n";
    if (windowed) platform::sdl::showErrorBox("Dice Table stopped:\n\n" + message);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Dice Table: a race board game for up to four players on one screen"};
    Options o;
    app.add_flag("--drive", o.drive, "Run headless and take drive-protocol commands on standard input");
    app.add_option("--screenshot", o.screenshot, "Render a frame headless into this PNG file and exit");
    app.add_option("--frames", o.frames, "Frames to run before the screenshot (default 3)")->check(CLI::Range(0, 100000));
    app.add_option("--screen", o.screen, "Screen size in pixels, WxH (default 720x1280)");
    app.add_option("--scene", o.scene, "Scene index to start in (default 0)")->check(CLI::NonNegativeNumber);
    app.add_option("--scenes", o.scenes, "Folder of scene files (default: the game's own)");
    app.add_option("--prefs", o.prefs, "Folder of the preference store (--simulate keeps none)");
    app.add_option("--seed", o.seed, "Seed of the random source");
    app.add_option("--seats", o.seats, "Seat states, e.g. red=user,blue=cpu,yellow=none,green=user");
    app.add_option("--simulate", o.simulate, "Play N whole matches headless as fast as possible, checking the rules")
        ->check(CLI::Range(1, 100000000));
    app.add_option("--jobs", o.jobs, "With --simulate: worker processes to share the seeds (default: one per core)")
        ->check(CLI::Range(1, 1024));
    // How a worker is told its share of the seeds: every K-th from --seed.
    app.add_option("--seed-stride", o.sim.seedStride)->check(CLI::Range(1, 1024))->group("");
    using game::rules::kDefaultPawns, game::rules::kFewestPawns, game::rules::kMaxPawns;
    app.add_option("--pawns", o.sim.pawns,
                   "With --simulate: pawns a colour, " + std::to_string(kFewestPawns) + " to " +
                       std::to_string(kMaxPawns) + " (default " + std::to_string(kDefaultPawns) + ")")
        ->check(CLI::Range(kFewestPawns, kMaxPawns));
    app.add_flag("--capture-before-home", o.sim.captureBeforeHome,
                 "With --simulate: a colour's pawns go home only after it has captured");
    app.add_flag("--json", o.sim.json, "With --simulate: one JSON object per match and one for the totals");
    app.add_flag("--check-steps", o.sim.checkSteps, "With --simulate: replay each match at 1/60 s steps and compare");
    app.add_flag("--check-core", o.sim.checkCore,
                 "With --simulate: play each match in the rules core too and compare it move by move");
    app.add_flag("--core", o.sim.core, "With --simulate: play the matches in the rules core alone, without the scene");
    app.add_option("--rules-off", o.sim.rulesOff,
                   "With --simulate: rule switches turned off, e.g. SixGivesAnotherTurn,TurnOnKilling");
    app.add_flag("--check-resume", o.sim.checkResume,
                 "With --simulate: save each match at a turn boundary, resume it and compare the outcome");
    app.set_version_flag("--version", std::string("Dice Table ") + dicetable::kVersion + " (commit " +
                                          dicetable::kCommit + ")");
    CLI11_PARSE(app, argc, argv);

    int w = 720, h = 1280;
    if (!o.screen.empty() && !launch::parseScreenSize(o.screen, w, h)) {
        std::cerr << "dicetable: --screen wants WxH with sizes from 16 to 16384, got '" << o.screen << "'\n";
        return 2;
    }
    if (!o.seats.empty() && o.simulate == 0) {
        if (std::string error = game::applySeats(o.seats); !error.empty()) {
            std::cerr << "dicetable: --seats: " << error << "\n";
            return 2;
        }
    }
    try {
        if (const auto seed = seedOf(o)) platform::Random::seed(*seed);
    } catch (const platform::DataError& e) {
        std::cerr << "dicetable: " << e.what() << "\n";
        return 2;
    }
    const bool headless = o.drive || !o.screenshot.empty() || o.simulate > 0;
    try {
        const launch::PrefsFolder prefs = prefsFolderFor(o, headless);
        if (!prefs.writable()) sayTheFolderIsInUse(prefs, !headless);
        platform::Engine::Options options = launch::gameEngineOptions(
            o.scenes, prefs.path(), w, h, launch::findGameData(platform::sdl::programFolder()));
        options.prefsReadOnly = !prefs.writable();
        platform::Engine engine(options);
        platform::installComponents(engine);
        if (o.drive) {
            platform::DriveSession session(engine, &platform::sdl::renderToPng);
            launch::addMatchCommands(session);
            if (o.scene) engine.loadScene(*o.scene);
            if (!platform::sdl::answerPageLines([&session](const std::string& line) { return session.reply(line); }))
                session.run(std::cin, std::cout);
            return 0;
        }
        if (!o.screenshot.empty()) return runScreenshot(engine, o);
        if (o.simulate > 0) return runSimulate(engine, o);
        return runWindowed(engine, o);
    } catch (const std::exception& e) {  // bad data (DataError names the file) or anything else
        return reportFatal(e.what(), !headless);
    } catch (...) {
        return reportFatal("stopped by an unknown error", !headless);
    }
}

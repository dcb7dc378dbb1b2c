// Dice Table: picks a backend (window, drive protocol, screenshot or simulator) and runs it.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "game/state/Seats.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/DataError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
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
    std::optional<std::uint64_t> seed;
    std::string seats;
};

bool parseScreen(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t used = 0;
        w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        h = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
}

/// A fresh folder so that a headless run never touches the player's own preferences.
std::filesystem::path temporaryPrefsFolder() {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("dicetable-prefs-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

platform::Engine::Options engineOptions(const Options& o, bool headless) {
    platform::Engine::Options e;
    e.assetRoots = {DT_SOURCE_ASSETS, DT_BUILD_ASSETS};
    e.sceneDir = o.scenes.empty() ? std::filesystem::path(DT_SOURCE_ASSETS) / "scenes" : std::filesystem::path(o.scenes);
    if (!o.prefs.empty())
        e.prefsDir = o.prefs;
    else if (!headless && !platform::sdl::userDataFolder().empty())
        e.prefsDir = platform::sdl::userDataFolder();
    else
        e.prefsDir = temporaryPrefsFolder();
    if (!o.screen.empty()) parseScreen(o.screen, e.screenWidth, e.screenHeight);
    return e;
}

int runScreenshot(platform::Engine& engine, const Options& o) {
    engine.loadScene(o.scene.value_or(0));
    for (int i = 0; i < o.frames; ++i) engine.step(1.0f / 60.0f);
    std::string error;
    if (!platform::sdl::renderToPng(engine, o.screenshot, error)) {
        std::cerr << "dicetable: screenshot failed: " << error << "\n";
        return 1;
    }
    return 0;
}

int runWindowed(platform::Engine& engine, const Options& o) {
    if (!platform::sdl::displayAvailable()) {
        std::cerr << "dicetable: no display to open a window on (DISPLAY / WAYLAND_DISPLAY are not set).\n"
                     "Run it headless instead:\n"
                     "  dicetable --screenshot out.png [--scene N]   renders a frame into a PNG\n"
                     "  dicetable --drive                            takes drive commands on stdin\n";
        return 2;
    }
    engine.loadScene(o.scene.value_or(0));
    return platform::sdl::runWindow(engine, {});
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
    app.add_option("--prefs", o.prefs, "Folder of the preference store");
    app.add_option("--seed", o.seed, "Seed of the random source");
    app.add_option("--seats", o.seats, "Seat states, e.g. red=user,blue=cpu,yellow=none,green=user");
    CLI11_PARSE(app, argc, argv);

    int w = 0, h = 0;
    if (!o.screen.empty() && !parseScreen(o.screen, w, h)) {
        std::cerr << "dicetable: --screen wants WxH with sizes from 16 to 16384, got '" << o.screen << "'\n";
        return 2;
    }
    if (!o.seats.empty()) {
        if (std::string error = game::applySeats(o.seats); !error.empty()) {
            std::cerr << "dicetable: --seats: " << error << "\n";
            return 2;
        }
    }
    if (o.seed) platform::Random::seed(*o.seed);
    const bool headless = o.drive || !o.screenshot.empty();
    try {
        platform::Engine engine(engineOptions(o, headless));
        if (o.drive) {
            platform::DriveSession session(engine, &platform::sdl::renderToPng);
            if (o.scene) engine.loadScene(*o.scene);
            session.run(std::cin, std::cout);
            return 0;
        }
        if (!o.screenshot.empty()) return runScreenshot(engine, o);
        return runWindowed(engine, o);
    } catch (const platform::DataError& e) {
        std::cerr << "dicetable: " << e.what() << "\n";
        return 1;
    }
}

/*
 * Prepares what a run needs before the engine starts: a preference folder, the game's data
 * folders, the engine options and the first scene. Bad set-ups are reported as DataError, except
 * that parseScreenSize returns false.
 */
#include "app/launch/Launch.h"

#include <random>
#include <vector>
#include <system_error>

#include "platform/core/DataError.h"
#include "platform/drive/CommandLine.h"

namespace launch {
namespace {

std::filesystem::path makeTemporaryFolder() {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // create_directory returns false for a name already taken, so the folder returned is one
        // this call made. That matters because ~PrefsFolder deletes it with all its contents.
        const auto dir =
            std::filesystem::temp_directory_path() / ("dicetable-prefs-" + std::to_string(entropy()));
        std::error_code ec;
        if (std::filesystem::create_directory(dir, ec)) return dir;  // false: taken, or not creatable
    }
    throw platform::DataError("cannot create a temporary preference folder in " +
                              std::filesystem::temp_directory_path().string());
}

}  // namespace

bool parseScreenSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        // The width is written before the height is checked: "800x5" returns false but leaves
        // width at 800.
        width = platform::drive::parseWhole(text.substr(0, x), "width", 16, 16384);
        height = platform::drive::parseWhole(text.substr(x + 1), "height", 16, 16384);
    } catch (const platform::DataError&) {
        return false;
    }
    return true;
}

PrefsFolder::PrefsFolder(std::filesystem::path given) : path_(std::move(given)) {
    if (!path_.empty()) {
        lock_ = std::make_unique<platform::posix::FolderLock>(path_);
        return;
    }
    path_ = makeTemporaryFolder();
    temporary_ = true;
}

// The path stays empty and temporary_ false, so the destructor removes nothing; with no lock,
// writable() is true.
PrefsFolder PrefsFolder::none() { return PrefsFolder(); }

PrefsFolder::~PrefsFolder() {
    if (!temporary_) return;
    // Errors are swallowed because an exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

GameData buildTreeData() {
    return {{DT_SOURCE_ASSETS, DT_BUILD_ASSETS}, std::filesystem::path(DT_SOURCE_ASSETS) / "scenes"};
}

GameData findGameData(const std::filesystem::path& programFolder) {
    if (programFolder.empty())
        throw platform::DataError("cannot find the game's data: the program's own folder is unknown");
    std::error_code ec;
    // Normalising works on the text alone: /opt/bin/../share becomes /opt/share, which also keeps
    // the error message below readable.
    const std::filesystem::path installed = (programFolder / DT_INSTALLED_DATA).lexically_normal();
    if (std::filesystem::is_directory(installed / "scenes", ec)) return {{installed}, installed / "scenes"};
    // The build folder is compared as a file system entry, so a differently written path to it
    // still matches.
    if (std::filesystem::equivalent(programFolder, DT_BUILD_DIR, ec)) return buildTreeData();
    throw platform::DataError("the game's data is missing: no scenes in '" + installed.string() +
                              "', where an installed game keeps them");
}

platform::Engine::Options gameEngineOptions(const std::filesystem::path& scenes,
                                            const std::filesystem::path& prefs, int width, int height,
                                            const GameData& data) {
    std::error_code ec;
    if (!scenes.empty() && !std::filesystem::is_directory(scenes, ec))
        throw platform::DataError("the scene folder '" + scenes.string() + "' does not exist");
    platform::Engine::Options o;
    o.assetRoots = data.assetRoots;
    o.sceneDir = scenes.empty() ? data.sceneDir : scenes;
    o.prefsDir = prefs;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

int startScene(const platform::Engine& engine, std::optional<int> asked) {
    constexpr int kFirstScene = 0;
    // An explicit request is returned unchecked, even if the engine has no such scene. With no
    // scenes at all the result is 0.
    if (asked) return *asked;
    if (engine.hasScene(kFirstScene)) return kFirstScene;
    const std::vector<int> indices = engine.sceneIndices();
    return indices.empty() ? kFirstScene : indices.front();
}

}  // namespace launch

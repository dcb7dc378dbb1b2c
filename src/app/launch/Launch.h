// How every way of running the game starts it: the window, the screenshot, the drive protocol, the
// simulator and the tests' scenario runner share these.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/posix/Folders.h"
#include "platform/core/Engine.h"

namespace launch {

/// Screen size written "WxH", each side from 16 to 16384 pixels; false when the text is not that.
bool parseScreenSize(const std::string& text, int& width, int& height);

/// The folder of the preference store for one run: the one given (created if missing), or, when
/// none is given, a fresh temporary folder that is removed again with this object, so a headless run
/// never touches the player's own preferences nor leaves folders behind. A given folder is locked
/// for the run: while another running game holds it, this run reads it and writes nothing.
class PrefsFolder {
public:
    explicit PrefsFolder(std::filesystem::path given);
    /// No folder at all: the run keeps its preferences in memory only.
    static PrefsFolder none();
    ~PrefsFolder();
    PrefsFolder(const PrefsFolder&) = delete;
    PrefsFolder& operator=(const PrefsFolder&) = delete;

    /// Empty for none().
    const std::filesystem::path& path() const { return path_; }
    /// False while another running game holds the folder.
    bool writable() const { return !lock_ || !lock_->heldElsewhere(); }

private:
    PrefsFolder() = default;

    std::filesystem::path path_;
    bool temporary_ = false;
    std::unique_ptr<platform::posix::FolderLock> lock_;
};

/// Where the game's data lives: the asset folders (sprites, sounds, animations, fonts) and the
/// folder of its scene files.
struct GameData {
    std::vector<std::filesystem::path> assetRoots;
    std::filesystem::path sceneDir;
};

/// The data of the program built in this build tree: the source tree's assets and scenes, and the
/// fonts the build copied. What `make play`, the tests and the benchmarks run on.
GameData buildTreeData();

/// The data of the program in `programFolder`. An installed game keeps it in DT_INSTALLED_DATA
/// beside its own folder (<prefix>/bin/../share/dicetable), wherever the whole install was put; the
/// program in its build tree uses buildTreeData(). Throws platform::DataError naming the folder it
/// looked in for anything else: an installed game never reads a source tree.
GameData findGameData(const std::filesystem::path& programFolder);

/// The engine set-up every way of running the game shares: the game's data, the scene folder
/// (empty: the data's own), the preference folder and the screen size in pixels. Throws
/// platform::DataError when the scene folder given does not exist.
platform::Engine::Options gameEngineOptions(const std::filesystem::path& scenes,
                                            const std::filesystem::path& prefs, int width, int height,
                                            const GameData& data = buildTreeData());

/// The scene a run opens with: the one asked for, else the consent splash (0), the app's first
/// screen; a scene folder without one (a test's) opens with its lowest index.
int startScene(const platform::Engine& engine, std::optional<int> asked);

}  // namespace launch

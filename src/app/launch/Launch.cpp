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
        width = platform::drive::parseWhole(text.substr(0, x), "width", 16, 16384);
        height = platform::drive::parseWhole(text.substr(x + 1), "height", 16, 16384);
    } catch (const platform::DataError&) {
        return false;
    }
    return true;
}

PrefsFolder::PrefsFolder(std::filesystem::path given) : path_(std::move(given)) {
    if (!path_.empty()) return;  // the store creates a given folder itself
    path_ = makeTemporaryFolder();
    temporary_ = true;
}

PrefsFolder::~PrefsFolder() {
    if (!temporary_) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

platform::Engine::Options gameEngineOptions(const std::filesystem::path& scenes,
                                            const std::filesystem::path& prefs, int width, int height) {
    std::error_code ec;
    if (!scenes.empty() && !std::filesystem::is_directory(scenes, ec))
        throw platform::DataError("the scene folder '" + scenes.string() + "' does not exist");
    platform::Engine::Options o;
    o.assetRoots = {DT_SOURCE_ASSETS, DT_BUILD_ASSETS};
    o.sceneDir = scenes.empty() ? std::filesystem::path(DT_SOURCE_ASSETS) / "scenes" : scenes;
    o.prefsDir = prefs;
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

int startScene(const platform::Engine& engine, std::optional<int> asked) {
    constexpr int kFirstScene = 0;
    if (asked) return *asked;
    if (engine.hasScene(kFirstScene)) return kFirstScene;
    const std::vector<int> indices = engine.sceneIndices();
    return indices.empty() ? kFirstScene : indices.front();
}

}  // namespace launch

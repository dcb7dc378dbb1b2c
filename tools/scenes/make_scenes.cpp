// Writes every screen's scene and the animations it plays, from the generators of kScreens
// (Screens.h). The written files are committed; the check proves they are still what the generators
// write, and that no committed scene is left without a generator.
//
//   make_scenes [root]          writes assets/scenes/... and assets/anim/... under root (default: .)
//   make_scenes --check <root>  exits 1, naming the first file that differs, is missing, or that no
//                               generator writes

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Screens.h"

namespace {

namespace fs = std::filesystem;
using scenes::SceneFiles;

constexpr const char* kRegenerate = "; run make_scenes from the repository root and commit what it writes\n";

SceneFiles generateAll() {
    SceneFiles files;
    for (const scenes::Screen& screen : scenes::kScreens) screen.generate(files);
    return files;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A committed scene file that no generator writes would silently go stale.
bool everySceneHasAGenerator(const fs::path& root, const SceneFiles& files) {
    const fs::path sceneDir = root / "assets" / "scenes";
    if (!fs::is_directory(sceneDir)) return true;
    for (const auto& entry : fs::directory_iterator(sceneDir)) {
        const std::string path = "assets/scenes/" + entry.path().filename().string();
        if (entry.path().extension() == ".json" && !files.files().contains(path)) {
            std::cerr << "make_scenes: " << path << " is written by no generator; add it to kScreens in "
                      << "tools/scenes/Screens.h\n";
            return false;
        }
    }
    return true;
}

int check(const fs::path& root, const SceneFiles& files) {
    for (const auto& [path, content] : files.files()) {
        const fs::path file = root / path;
        if (!fs::exists(file)) {
            std::cerr << "make_scenes: " << path << " is missing" << kRegenerate;
            return 1;
        }
        if (readFile(file) != scenes::fileText(content)) {
            std::cerr << "make_scenes: " << path << " differs from what its generator writes" << kRegenerate;
            return 1;
        }
    }
    if (!everySceneHasAGenerator(root, files)) return 1;
    std::cout << "make_scenes: " << files.files().size() << " files match\n";
    return 0;
}

int write(const fs::path& root, const SceneFiles& files) {
    for (const auto& [path, content] : files.files()) {
        const fs::path file = root / path;
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << scenes::fileText(content);
        if (!out) {
            std::cerr << "make_scenes: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    std::cout << "make_scenes: wrote " << files.files().size() << " files under " << root.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "--check") return check(args[1], generateAll());
        if (args.size() <= 1 && (args.empty() || args[0].rfind("--", 0) != 0))
            return write(args.empty() ? fs::path(".") : fs::path(args[0]), generateAll());
    } catch (const std::exception& e) {
        std::cerr << "make_scenes: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: make_scenes [root]          write every screen's scene and animations under root\n"
                 "       make_scenes --check <root>  exit 1 when the files under root differ\n";
    return 2;
}

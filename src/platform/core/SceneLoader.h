#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Registry.h"

namespace platform {

class Engine;
class Node;

/// Reads scene files into checked prototypes (once per file) and copies them into live scenes.
class SceneLoader {
public:
    /// The deepest a scene's node tree may go (a root is level 1). Checked while the file is read,
    /// so the walks over a scene (building, copying, drawing) never run out of stack.
    static constexpr int kMaxDepth = 64;

    SceneLoader(Engine& engine, std::filesystem::path sceneDir);
    ~SceneLoader();

    std::vector<int> indices() const;
    bool has(int index) const { return files_.count(index) != 0; }
    /// Fresh copies of a scene's root nodes, not yet part of any scene.
    struct SceneCopy {
        std::string name;
        std::vector<std::unique_ptr<Node>> roots;
        std::vector<bool> keep;  // by root: marked "keep", it survives later scene loads
    };
    /// Reads and checks the scene file, once: later calls reuse the checked prototype. Throws
    /// DataError that names the file, the node and the field when the file is bad.
    void prepare(int index) { prototype(index); }
    /// Copies the scene's prototype (reading it first if need be; throws as prepare does).
    SceneCopy instantiate(int index);
    /// The root nodes of a scene's prototype as its file sets them out (reading it first if need
    /// be; throws as prepare does). They never run: only read them, as the preview of a scene's
    /// first frame does.
    const std::vector<std::unique_ptr<Node>>& prototypeRoots(int index);

    /// A deep copy of a subtree; references into the copied subtree point at the copy.
    static std::unique_ptr<Node> copyTree(const Node& original, Engine& engine);

private:
    struct Prototype;
    const Prototype& prototype(int index);
    std::unique_ptr<Prototype> parse(const std::filesystem::path& file);

    Engine& engine_;
    std::filesystem::path sceneDir_;
    std::map<int, std::filesystem::path> files_;
    std::map<int, std::unique_ptr<Prototype>> cache_;
};

}  // namespace platform

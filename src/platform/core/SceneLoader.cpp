/*
 * Turns the numbered JSON files of a directory into prototypes cached by index, and copies those
 * into fresh node trees. Reading takes two passes: buildNode makes every node and component and
 * queues the field values, then fillFields sets them, so a reference may name a node that comes
 * later in the file. Copying does the same: copyNode and copyInto build the tree and record old to
 * new in a NodeRemap, then remapAll redirects the references. Bad input travels up as DataError,
 * gaining the field, node and file on its way to the caller.
 */
#include "platform/core/SceneLoader.h"

#include <charconv>

#include "platform/core/DataFile.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonRead.h"
#include "platform/core/Node.h"

namespace platform {

using jsonread::checkKeys;
using jsonread::listAt;
using jsonread::optional;

/// Assembles nodes without running any lifecycle step: prototypes and fresh copies are not live.
struct NodeBuilder {
    static void setActiveSelf(Node& n, bool active) { n.activeSelf_ = active; }
    static void attachChild(Node& parent, std::unique_ptr<Node> child) {
        child->parent_ = &parent;
        parent.children_.push_back(std::move(child));
    }
    static void reserve(Node& n, std::size_t components, std::size_t children) {
        n.components_.reserve(components);
        n.children_.reserve(children);
    }
    static void attachComponent(Node& n, std::unique_ptr<Component> c, const ClassInfo* info, bool enabled) {
        c->node_ = &n;
        c->info_ = info;
        c->enabled_ = enabled;
        // A clone comes from the class's copy constructor, so owner, class and lifecycle flags are
        // all set here whatever the source held.
        c->awoken_ = c->started_ = c->enabledNotified_ = false;
        n.components_.push_back(std::move(c));
        n.lookups_.forget();
    }
};

struct SceneLoader::Prototype {
    std::string name;
    std::vector<std::unique_ptr<Node>> roots;
    // Parallel to roots: keep[i] belongs to roots[i].
    std::vector<bool> keep;
    std::size_t nodeCount = 0;  // the copy's remap table is made this big at once
};

namespace {

/// Resolves paths among the nodes of one scene file while it is being read.
class PrototypeResolver : public Resolver {
public:
    // Holds a reference to the root list, which parse passes in while it is still empty; roots
    // added later are found because node() reads the list again on each call.
    PrototypeResolver(std::vector<std::unique_ptr<Node>>& roots, Assets& assets) : roots_(roots), assets_(assets) {}

    Node* node(const std::string& path) override {
        std::vector<Node*> roots;
        for (const auto& r : roots_) roots.push_back(r.get());
        if (Node* n = resolveNodePath(roots, path)) return n;
        throw DataError("no node '" + path + "' in this scene");
    }
    Assets& assets() override { return assets_; }

private:
    std::vector<std::unique_ptr<Node>>& roots_;
    Assets& assets_;
};

Vec3 vecOr(const json& j, const char* key, Vec3 fallback, Resolver& r) {
    if (!j.contains(key)) return fallback;
    Vec3 v;
    try {
        FieldCodec<Vec3>::fromJson(v, j[key], r);
    } catch (const DataError& e) {
        throw DataError(std::string("\"") + key + "\": " + e.what());
    }
    return v;
}

/// A component whose fields wait for the second pass, when every node of the file exists.
struct PendingFields {
    Component* component;
    // Points into the JSON document that parse holds, so the queue must not outlive that call.
    const json* fields;
    std::string nodePath;
};

/// Adds the component a JSON object describes; its fields are filled in the second pass.
void buildComponent(const json& c, Node& node, std::string& className) {
    if (!c.is_object()) throw DataError("a component is a JSON object, got " + c.dump());
    if (!c.contains("class")) throw DataError("a component needs a \"class\"");
    const std::string name = optional(c, "class", std::string());
    const ClassInfo* info = Registry::find(name);
    // A class registered only for its static members has no create function and is refused like an
    // unknown one.
    if (!info || !info->create) throw DataError("unknown class '" + name + "'");
    // Set only once the class is known, so later errors name the component and earlier ones just
    // the node.
    className = name;
    checkKeys(c, {"class", "enabled", "fields"});
    if (c.contains("fields") && !c["fields"].is_object()) throw DataError("\"fields\" is an object");
    NodeBuilder::attachComponent(node, info->create(), info, optional(c, "enabled", true));
}

// Paths grow by one name per level: root "Board" gives "Board", its child "Cell" gives
// "Board/Cell". Roots come in at depth 1, so level 64 is accepted and level 65 throws before its
// own children are visited.
std::unique_ptr<Node> buildNode(const json& j, Engine& engine, Resolver& r, const std::string& parentPath,
                                int depth, std::vector<PendingFields>& pending) {
    const std::string at = parentPath.empty() ? "" : parentPath + ": ";
    if (depth > SceneLoader::kMaxDepth)
        throw DataError("node '" + parentPath + "': children nested deeper than " +
                        std::to_string(SceneLoader::kMaxDepth) + " levels, the most a scene may have");
    if (!j.is_object()) throw DataError(at + "a node is a JSON object");
    if (!j.contains("name") || !j["name"].is_string()) throw DataError(at + "a node needs a \"name\"");
    const std::string name = j["name"].get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto node = std::make_unique<Node>(engine, name);
    std::string className;  // of the component being read, for the message
    const json* children = nullptr;
    try {
        checkKeys(j, {"name", "tag", "active", "position", "scale", "rotation", "keep", "components", "children"});
        node->setTag(optional(j, "tag", std::string()));
        NodeBuilder::setActiveSelf(*node, optional(j, "active", true));
        node->setLocalPosition(vecOr(j, "position", {}, r));
        node->setLocalScale(vecOr(j, "scale", {1, 1, 1}, r));
        node->setLocalRotation(optional(j, "rotation", 0.0f));
        if (optional(j, "keep", false) && !parentPath.empty())
            throw DataError("\"keep\" is for root nodes: a child goes where its parent goes");
        for (const json& c : listAt(j, "components")) {
            className.clear();
            buildComponent(c, *node, className);
            // The component is owned through a unique_ptr, so this pointer holds while the node's
            // component list grows and while the node is moved to its parent.
            if (c.contains("fields")) pending.push_back({node->components().back().get(), &c["fields"], path});
        }
        // Cleared so that a bad "children" entry is not blamed on the last component.
        className.clear();
        children = &listAt(j, "children");
    } catch (const DataError& e) {
        throw DataError("node '" + path + "'" + (className.empty() ? "" : ", " + className) + ": " + e.what());
    }
    // Children are built outside the try block: a child's error already carries its full path, and
    // catching it here would prefix it again at each ancestor.
    for (const json& child : *children)
        NodeBuilder::attachChild(*node, buildNode(child, engine, r, path, depth + 1, pending));
    return node;
}

// Fields the file leaves out keep the value the component was created with. For a field registered
// with the range 0 to 10, a 12 makes set throw, and the message gains the node path, class and
// field name here.
void fillFields(const PendingFields& p, Resolver& r) {
    const ClassInfo& info = p.component->classInfo();
    for (const auto& [fieldName, value] : p.fields->items()) {
        const FieldInfo* f = info.field(fieldName);
        if (!f) throw DataError("node '" + p.nodePath + "': " + info.name + " has no field '" + fieldName + "'");
        try {
            f->set(p.component, value, r);
        } catch (const DataError& e) {
            throw DataError("node '" + p.nodePath + "', " + info.name + "." + fieldName + ": " + e.what());
        } catch (const json::exception& e) {
            throw DataError("node '" + p.nodePath + "', " + info.name + "." + fieldName + ": " + e.what());
        }
    }
}

/// Button presses and animation events name methods: check them now, not when a player taps.
void checkBindings(const Node& n, const std::string& path) {
    for (const auto& c : n.components()) c->checkBindings(path);
    for (const auto& child : n.children()) checkBindings(*child, path + "/" + child->name());
}

// Declared ahead because copyNode and copyInto call each other, once per level of the tree.
void copyInto(const Node& from, Node& to, NodeRemap& map, Engine& engine);

std::unique_ptr<Node> copyNode(const Node& from, NodeRemap& map, Engine& engine) {
    auto to = std::make_unique<Node>(engine, from.name());
    // Recorded for each node, so the map covers the whole copied tree by the time remapAll reads
    // it.
    map[&from] = to.get();
    copyInto(from, *to, map, engine);
    return to;
}

// Needs the finished map: a first child may refer to its later sibling, whose copy does not exist
// yet while the first is being cloned. Fields without node references have a null remap and are
// skipped.
void remapAll(Node& n, const NodeRemap& map) {
    for (const auto& c : n.components())
        for (const auto& f : c->classInfo().fields)
            if (f.remap) f.remap(c.get(), map);
    for (const auto& child : n.children()) remapAll(*child, map);
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine, std::filesystem::path sceneDir) : engine_(engine), sceneDir_(std::move(sceneDir)) {
    std::error_code ec;
    // With the error code, a directory that can't be opened gives an empty loop; the failure then
    // shows as "no scene with index" when a scene is asked for.
    for (const auto& entry : std::filesystem::directory_iterator(sceneDir_, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        int index = -1;
        auto [p, err] = std::from_chars(file.data(), file.data() + file.size(), index);
        // The number must be followed by '-' or '.': "3-Board.json" gives 3 and "12.json" gives
        // 12, while "3b.json" and "-1-x.json" are skipped. Reading *p is in bounds because the
        // extension check leaves at least ".json" after the digits.
        if (err != std::errc() || p == file.data() || (*p != '-' && *p != '.') || index < 0) continue;
        // Two files with the same number share one entry, and the one listed later replaces the
        // other.
        files_[index] = entry.path();
    }
}

SceneLoader::~SceneLoader() = default;

std::vector<int> SceneLoader::indices() const {
    std::vector<int> out;
    // The map is ordered, so the indices come out ascending.
    for (const auto& [i, _] : files_) out.push_back(i);
    return out;
}

std::unique_ptr<SceneLoader::Prototype> SceneLoader::parse(const std::filesystem::path& file) {
    const json doc = readJsonFile(file);
    auto proto = std::make_unique<Prototype>();
    std::string stem = file.stem().string();
    // The name is what follows the first '-': "3-Main-Menu" gives "Main-Menu"; a stem without '-'
    // is used whole.
    proto->name = stem.substr(stem.find('-') == std::string::npos ? 0 : stem.find('-') + 1);
    PrototypeResolver resolver(proto->roots, engine_.assets());
    try {
        if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array())
            throw DataError("a scene is {\"nodes\": [...]}");
        std::vector<PendingFields> pending;
        for (const json& n : doc["nodes"]) {
            proto->roots.push_back(buildNode(n, engine_, resolver, "", 1, pending));
            // Read after buildNode, which has by then made sure that n is an object.
            proto->keep.push_back(optional(n, "keep", false));
        }
        // Must wait until all roots are in the prototype, since references are looked up there.
        // The binding checks follow, so that components check the values read from the file.
        for (const auto& p : pending) fillFields(p, resolver);
        for (const auto& root : proto->roots) checkBindings(*root, root->name());
        for (const auto& root : proto->roots) forEachInSubtree(root.get(), [&](Node*) { ++proto->nodeCount; });
    } catch (const DataError& e) {
        throw DataError(file.string() + ": " + e.what());
    } catch (const json::exception& e) {  // a value of a type no check above expected
        throw DataError(file.string() + ": " + e.what());
    }
    return proto;
}

const SceneLoader::Prototype& SceneLoader::prototype(int index) {
    auto it = cache_.find(index);
    if (it != cache_.end()) return *it->second;
    auto file = files_.find(index);
    if (file == files_.end())
        throw DataError("no scene with index " + std::to_string(index) + ": no file " + std::to_string(index) +
                        "-<name>.json in " + sceneDir_.string());
    // The right side of the assignment runs first, so when parse throws no empty entry is left in
    // the cache and the next call reads the file again. Map entries stay in place as others are
    // added, so the returned reference remains valid.
    return *(cache_[index] = parse(file->second));
}

const std::vector<std::unique_ptr<Node>>& SceneLoader::prototypeRoots(int index) { return prototype(index).roots; }

SceneLoader::SceneCopy SceneLoader::instantiate(int index) {
    const Prototype& proto = prototype(index);
    SceneCopy copy{proto.name, {}, proto.keep};
    NodeRemap map;
    map.reserve(proto.nodeCount);
    for (const auto& r : proto.roots) copy.roots.push_back(copyNode(*r, map, engine_));
    // A separate loop, with one map for all roots, so a reference from one root into another also
    // lands in the copy.
    for (auto& r : copy.roots) remapAll(*r, map);
    return copy;
}

// The copy comes back without a parent and belongs to the caller. Only nodes of this subtree are
// in the map.
std::unique_ptr<Node> SceneLoader::copyTree(const Node& original, Engine& engine) {
    NodeRemap map;
    auto copy = copyNode(original, map, engine);
    remapAll(*copy, map);
    return copy;
}

namespace {

void copyInto(const Node& from, Node& to, NodeRemap& map, Engine& engine) {
    to.setTag(from.tag());
    NodeBuilder::setActiveSelf(to, from.activeSelf());
    to.setLocalPosition(from.localPosition());
    to.setLocalScale(from.localScale());
    to.setLocalRotation(from.localRotation());
    NodeBuilder::reserve(to, from.components().size(), from.children().size());
    // The cloned fields may still refer to nodes of the source tree; they are redirected only when
    // the caller runs remapAll.
    for (const auto& c : from.components())
        NodeBuilder::attachComponent(to, c->classInfo().clone(*c), &c->classInfo(), c->enabled());
    for (const auto& child : from.children()) NodeBuilder::attachChild(to, copyNode(*child, map, engine));
}

}  // namespace

}  // namespace platform

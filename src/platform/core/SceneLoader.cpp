#include "platform/core/SceneLoader.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/components/Animator.h"
#include "platform/components/UiButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace platform {

/// Assembles nodes without running any lifecycle step: prototypes and fresh copies are not live.
struct NodeBuilder {
    static void setActiveSelf(Node& n, bool active) { n.activeSelf_ = active; }
    static void attachChild(Node& parent, std::unique_ptr<Node> child) {
        child->parent_ = &parent;
        parent.children_.push_back(std::move(child));
    }
    static void attachComponent(Node& n, std::unique_ptr<Component> c, const ClassInfo* info, bool enabled) {
        c->node_ = &n;
        c->info_ = info;
        c->enabled_ = enabled;
        c->awoken_ = c->started_ = c->enabledNotified_ = false;
        n.components_.push_back(std::move(c));
    }
};

struct SceneLoader::Prototype {
    std::string name;
    std::vector<std::unique_ptr<Node>> roots;
};

namespace {

/// Resolves paths among the nodes of one scene file while it is being read.
class PrototypeResolver : public Resolver {
public:
    PrototypeResolver(std::vector<std::unique_ptr<Node>>& roots, Assets& assets) : roots_(roots), assets_(assets) {}

    Node* node(const std::string& path) override {
        if (Node* n = findPath(path)) return n;
        throw DataError("no node '" + path + "' in this scene");
    }
    Assets& assets() override { return assets_; }

private:
    static bool splitSegment(std::string_view seg, std::string_view& name, int& index) {
        index = 0;
        name = seg;
        const auto open = seg.find('[');
        if (open == std::string_view::npos) return false;
        if (seg.back() != ']') return false;
        name = seg.substr(0, open);
        const auto digits = seg.substr(open + 1, seg.size() - open - 2);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        return ec == std::errc() && p == digits.data() + digits.size();
    }
    static Node* depthFirst(const std::vector<std::unique_ptr<Node>>& nodes, std::string_view name) {
        for (const auto& n : nodes) {
            if (n->name() == name) return n.get();
            if (Node* found = depthFirst(n->children(), name)) return found;
        }
        return nullptr;
    }
    static Node* pick(const std::vector<std::unique_ptr<Node>>& nodes, std::string_view seg) {
        std::string_view name;
        int index = 0;
        splitSegment(seg, name, index);
        for (const auto& n : nodes)
            if (n->name() == name && index-- == 0) return n.get();
        return nullptr;
    }
    Node* findPath(std::string_view path) {
        if (path.find('/') == std::string_view::npos && path.find('[') == std::string_view::npos)
            return depthFirst(roots_, path);
        const std::vector<std::unique_ptr<Node>>* level = &roots_;
        Node* at = nullptr;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t slash = path.find('/', start);
            if (slash == std::string_view::npos) slash = path.size();
            at = pick(*level, path.substr(start, slash - start));
            if (!at) return nullptr;
            level = &at->children();
            start = slash + 1;
        }
        return at;
    }

    std::vector<std::unique_ptr<Node>>& roots_;
    Assets& assets_;
};

Vec3 vecOr(const json& j, const char* key, Vec3 fallback, Resolver& r) {
    if (!j.contains(key)) return fallback;
    Vec3 v;
    FieldCodec<Vec3>::fromJson(v, j[key], r);
    return v;
}

/// A node and its subtree, with components created and their JSON kept for the second pass.
struct PendingFields {
    Component* component;
    const json* fields;
    std::string nodePath;
};

std::unique_ptr<Node> buildNode(const json& j, Engine& engine, Resolver& r, const std::string& parentPath,
                                std::vector<PendingFields>& pending) {
    if (!j.is_object()) throw DataError(parentPath + ": a node is a JSON object");
    if (!j.contains("name") || !j["name"].is_string()) throw DataError(parentPath + ": a node needs a \"name\"");
    const std::string name = j["name"].get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto node = std::make_unique<Node>(engine, name);
    try {
        node->setTag(j.value("tag", std::string()));
        NodeBuilder::setActiveSelf(*node, j.value("active", true));
        node->setLocalPosition(vecOr(j, "position", {}, r));
        node->setLocalScale(vecOr(j, "scale", {1, 1, 1}, r));
        node->setLocalRotation(j.value("rotation", 0.0f));
    } catch (const json::exception& e) {
        throw DataError("node '" + path + "': " + e.what());
    } catch (const DataError& e) {
        throw DataError("node '" + path + "': " + e.what());
    }
    for (const json& c : j.value("components", json::array())) {
        const std::string cls = c.value("class", std::string());
        const ClassInfo* info = Registry::find(cls);
        if (!info || !info->create) throw DataError("node '" + path + "': unknown class '" + cls + "'");
        if (c.contains("enabled") && !c["enabled"].is_boolean())
            throw DataError("node '" + path + "', " + cls + ": \"enabled\" is true or false");
        NodeBuilder::attachComponent(*node, info->create(), info, c.value("enabled", true));
        if (c.contains("fields")) pending.push_back({node->components().back().get(), &c["fields"], path});
    }
    for (const json& child : j.value("children", json::array())) {
        NodeBuilder::attachChild(*node, buildNode(child, engine, r, path, pending));
    }
    return node;
}

void fillFields(const PendingFields& p, Resolver& r) {
    const ClassInfo& info = p.component->classInfo();
    if (!p.fields->is_object()) throw DataError("node '" + p.nodePath + "', " + info.name + ": \"fields\" is an object");
    for (const auto& [fieldName, value] : p.fields->items()) {
        const FieldInfo* f = info.field(fieldName);
        if (!f) throw DataError("node '" + p.nodePath + "': " + info.name + " has no field '" + fieldName + "'");
        try {
            f->set(p.component, value, r);
        } catch (const DataError& e) {
            throw DataError("node '" + p.nodePath + "', " + info.name + "." + fieldName + ": " + e.what());
        }
    }
}

bool hasMethod(const Node& n, const std::string& cls, const std::string& method) {
    for (const auto& c : n.components())
        if ((cls.empty() || c->classInfo().name == cls) && c->classInfo().method(method)) return true;
    return false;
}

/// Button presses and animation events name methods: check them now, not when a player taps.
void checkBindings(const Node& n, const std::string& path) {
    for (const auto& c : n.components()) {
        if (auto* button = dynamic_cast<const UiButton*>(c.get())) {
            for (const auto& b : button->onClick) {
                if (!b.target || !hasMethod(*b.target.get(), b.className, b.method))
                    throw DataError("node '" + path + "', UiButton.onClick: no method '" + b.method + "' on '" +
                                    (b.target ? b.target->name() : std::string("null")) + "'");
            }
        }
        if (auto* animator = dynamic_cast<const Animator*>(c.get()); animator && animator->controller) {
            for (const auto& [_, state] : animator->controller->states) {
                if (!state.clip) continue;
                for (const auto& e : state.clip->events)
                    if (!hasMethod(n, "", e.method))
                        throw DataError("node '" + path + "', Animator: clip '" + state.clip->name + "' calls '" +
                                        e.method + "', which no behaviour of the node has");
            }
        }
    }
    for (const auto& child : n.children()) checkBindings(*child, path + "/" + child->name());
}

void copyInto(const Node& from, Node& to, NodeRemap& map, Engine& engine);

std::unique_ptr<Node> copyNode(const Node& from, NodeRemap& map, Engine& engine) {
    auto to = std::make_unique<Node>(engine, from.name());
    map[&from] = to.get();
    copyInto(from, *to, map, engine);
    return to;
}

void remapAll(Node& n, const NodeRemap& map) {
    for (const auto& c : n.components())
        for (const auto& f : c->classInfo().fields)
            if (f.remap) f.remap(c.get(), map);
    for (const auto& child : n.children()) remapAll(*child, map);
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine, std::filesystem::path sceneDir) : engine_(engine) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sceneDir, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        int index = -1;
        auto [p, err] = std::from_chars(file.data(), file.data() + file.size(), index);
        if (err != std::errc() || p == file.data() || (*p != '-' && *p != '.') || index < 0) continue;
        files_[index] = entry.path();
    }
}

SceneLoader::~SceneLoader() = default;

std::vector<int> SceneLoader::indices() const {
    std::vector<int> out;
    for (const auto& [i, _] : files_) out.push_back(i);
    return out;
}

std::unique_ptr<SceneLoader::Prototype> SceneLoader::parse(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw DataError(file.string() + ": cannot read");
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw DataError(file.string() + ": " + e.what());
    }
    auto proto = std::make_unique<Prototype>();
    std::string stem = file.stem().string();
    proto->name = stem.substr(stem.find('-') == std::string::npos ? 0 : stem.find('-') + 1);
    PrototypeResolver resolver(proto->roots, engine_.assets());
    try {
        if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array())
            throw DataError("a scene is {\"nodes\": [...]}");
        std::vector<PendingFields> pending;
        for (const json& n : doc["nodes"]) proto->roots.push_back(buildNode(n, engine_, resolver, "", pending));
        for (const auto& p : pending) fillFields(p, resolver);
        for (const auto& root : proto->roots) checkBindings(*root, root->name());
    } catch (const DataError& e) {
        throw DataError(file.string() + ": " + e.what());
    }
    return proto;
}

const SceneLoader::Prototype& SceneLoader::prototype(int index) {
    auto it = cache_.find(index);
    if (it != cache_.end()) return *it->second;
    auto file = files_.find(index);
    if (file == files_.end()) throw DataError("no scene with index " + std::to_string(index));
    return *(cache_[index] = parse(file->second));
}

std::vector<std::unique_ptr<Node>> SceneLoader::instantiate(int index, std::string& sceneName) {
    const Prototype& proto = prototype(index);
    sceneName = proto.name;
    NodeRemap map;
    std::vector<std::unique_ptr<Node>> roots;
    for (const auto& r : proto.roots) roots.push_back(copyNode(*r, map, engine_));
    for (auto& r : roots) remapAll(*r, map);
    return roots;
}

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
    for (const auto& c : from.components())
        NodeBuilder::attachComponent(to, c->classInfo().clone(*c), &c->classInfo(), c->enabled());
    for (const auto& child : from.children()) NodeBuilder::attachChild(to, copyNode(*child, map, engine));
}

}  // namespace

}  // namespace platform

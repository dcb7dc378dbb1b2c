/*
 * Keeps the scene tree consistent and turns nodes into paths and back. Each node stores its own
 * active flag and a cached state in the hierarchy; switching a node or moving it recomputes that
 * state downwards and enables or disables components on the way. Changes to names, parents or
 * components also tell the engine that the structure changed, before any activation callbacks run.
 * World transforms are not cached but multiplied up the parent chain on request. A shared cell per
 * node lets handles notice its destruction.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace platform {
namespace {

/// "name" or "name[k]"; false when the brackets do not hold a plain index.
bool parseSegment(std::string_view segment, std::string_view& name, int& index) {
    // Without brackets the index stays 0, so "Coin" and "Coin[0]" pick the same sibling.
    // "Coin[12]" gives name "Coin" and index 12.
    index = 0;
    name = segment;
    const auto open = segment.find('[');
    if (open == std::string_view::npos) return true;
    // At least one digit must stand between the brackets, so "Coin[]" fails here.
    if (segment.size() < open + 3 || segment.back() != ']') return false;
    name = segment.substr(0, open);
    for (char ch : segment.substr(open + 1, segment.size() - open - 2)) {
        // The bound is tested before the next digit is added, so the index stays near a million at
        // most and cannot overflow an int.
        if (ch < '0' || ch > '9' || index > 100000) return false;
        index = index * 10 + (ch - '0');
    }
    return true;
}

Node* depthFirstNamed(Node* n, std::string_view name) {
    if (n->name() == name) return n;
    for (const auto& c : n->children())
        if (Node* found = depthFirstNamed(c.get(), name)) return found;
    return nullptr;
}

}  // namespace

Node* resolveNodePath(const std::vector<Node*>& roots, std::string_view path) {
    if (path.empty()) return nullptr;
    // A path with neither slash nor bracket may match at any depth; any other path is walked level
    // by level.
    if (path.find('/') == std::string_view::npos && path.find('[') == std::string_view::npos) {
        for (Node* r : roots)
            if (Node* found = depthFirstNamed(r, path)) return found;
        return nullptr;
    }
    std::vector<Node*> level = roots;
    Node* at = nullptr;
    // The bound includes path.size(), so a trailing slash yields one last empty segment, which
    // matches only a child with an empty name. After the last segment, start is size + 1 and the
    // loop ends.
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view name;
        int index = 0;
        if (!parseSegment(path.substr(start, slash - start), name, index)) return nullptr;
        const bool firstSegment = start == 0;
        // The lengths differ when brackets were cut off, so an indexed first segment must name a
        // root.
        const bool plainName = slash - start == name.size();
        at = nullptr;
        // The index counts down only on nodes whose name matches: for "Coin[1]" the first Coin
        // lowers it to 0 and the second is taken.
        for (Node* n : level)
            if (n->name() == name && index-- == 0) {
                at = n;
                break;
            }
        // "RedCoin0/Popup" works like "Board/RedCoin0/Popup": a first name that is no root's
        // starts at the first node of that name, depth-first, as a bare name does.
        if (!at && firstSegment && plainName)
            for (Node* r : roots)
                if ((at = depthFirstNamed(r, name))) break;
        if (!at) return nullptr;
        level.clear();
        for (const auto& c : at->children()) level.push_back(c.get());
        start = slash + 1;
    }
    return at;
}

NodeRef::NodeRef(const Node* node) {
    if (node) cell_ = node->cell_;
}

Node::Node(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), cell_(std::make_shared<Node*>(this)) {}

// The cell is cleared first, so handles already read empty while children and components are being
// destroyed. Children go before this node's own components, and the cached lookups are dropped
// before the components they point to.
Node::~Node() {
    *cell_ = nullptr;
    children_.clear();
    lookups_.forget();
    components_.clear();
}

void Node::setName(std::string name) {
    engine_.markStructureChanged();  // lookups by name may answer differently now
    name_ = std::move(name);
    // The cached entry belongs to the old name in the index of names, so it must not outlive the
    // rename.
    listed_.nameEntry = nullptr;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask, so belonging to a scene counts as an active parent; a node
    // outside any scene stays inactive.
    propagateActive(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

// Stops where the state does not change, so a child that is switched off itself shields everything
// below it. A node pending destruction counts as inactive whatever its own flag says. Components
// are told before the children are visited.
void Node::propagateActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyPending_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Callbacks may switch nodes or add children: index loops, re-checked each step.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return;  // a callback switched us back; it has done the work
        if (now)
            engine_.componentActivated(components_[i].get());
        else
            engine_.componentDeactivated(components_[i].get());
    }
    // The current state is read again for each child, because a callback further down may have
    // switched this node meanwhile.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActive(activeInHierarchy_);
}

void Node::markDestroyPending() {
    destroyPending_ = true;
    for (auto& c : children_) c->markDestroyPending();
}

Node* Node::child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

Node* Node::findChild(std::string_view childName) const {
    for (const auto& c : children_)
        if (c->name_ == childName) return c.get();
    return nullptr;
}

void Node::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

// A node without a parent must be among its scene's roots, since its owning pointer is taken from
// there. A null parent makes it a root of the scene it is already in. Local values stay, so the
// world position may change.
void Node::setParent(Node* newParent) {
    if (newParent == parent_) return;
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;  // a node cannot go below itself
    std::vector<std::unique_ptr<Node>>& from = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& n) { return n.get() == this; });
    // Ownership is taken out before the erase, which would otherwise delete this node.
    std::unique_ptr<Node> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    if (newParent) {
        setSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
        // Joining a subtree that is being destroyed dooms the moved nodes too, and propagateActive
        // below then switches them off.
        if (newParent->destroyPending_) markDestroyPending();
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    engine_.markStructureChanged();
    propagateActive(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

Affine Node::worldMatrix() const {
    Affine m = localMatrix();
    for (const Node* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vec3 Node::position() const {
    if (!parent_) return localPosition_;
    return parent_->worldMatrix().apply(localPosition_);
}

void Node::setPosition(Vec3 world) {
    // With a parent at x = 10 and scale 2, world x = 14 is stored as local x = 2. If the parent's
    // scale is 0 there is no inverse, and local x and y become 0.
    localPosition_ = parent_ ? parent_->worldMatrix().inverse().apply(world) : world;
}

Component* Node::getByClass(std::string_view className) const {
    for (const auto& c : components_)
        if (c->info_ && c->info_->name == className) return c.get();
    return nullptr;
}

Component* Node::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    if (!c->info_) c->info_ = Registry::find(std::type_index(typeid(*c)));
    components_.push_back(std::move(component));
    // A cached answer may be "none" for the very class just added, so it has to be forgotten
    // before anyone asks again.
    lookups_.forget();
    engine_.markStructureChanged();
    if (activeInHierarchy_) engine_.componentActivated(c);
    return c;
}

bool Node::hasMethod(std::string_view className, std::string_view method) const {
    for (const auto& c : components_)
        if ((className.empty() || c->classInfo().name == className) && c->classInfo().method(method)) return true;
    return false;
}

void Node::sendMessage(std::string_view method, const Arg& arg) {
    // Looping by index stays valid when a handler adds components to this node; those added
    // receive the message too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const MethodInfo* m = c->info_ ? c->info_->method(method) : nullptr;
        if (!m) continue;
        try {
            // A method that takes no argument gets an empty one, whatever the sender passed.
            m->invoke(*c, m->argKind == ArgKind::None ? Arg{} : arg);
        } catch (const DataError& e) {
            // A DataError is logged and the remaining components still get the message; other
            // exceptions reach the caller.
            Log::line(std::string("Message ") + std::string(method) + " to " + path() + ": " + e.what());
        }
    }
}

// Builds text that resolveNodePath can read. With two children named "Coin" under "Board", the
// second becomes "Board/Coin[1]", while a child with a unique name gets no index.
std::string Node::path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        std::vector<Node*> siblings;
        if (n->parent_) {
            for (const auto& c : n->parent_->children_) siblings.push_back(c.get());
        } else {
            siblings = engine_.roots();
        }
        int index = 0, sameName = 0;
        for (Node* s : siblings) {
            if (s->name_ != n->name_) continue;
            if (s == n) index = sameName;
            ++sameName;
        }
        std::string segment = n->name_;
        // A path of one bare name is looked up depth-first, and an empty one names nothing: such a
        // root needs its index unless that lookup finds exactly it.
        const bool foundByName = chain.size() == 1 && !n->name_.empty() && engine_.findAny(n->name_) == n;
        if (sameName > 1 || (chain.size() == 1 && !foundByName)) segment += "[" + std::to_string(index) + "]";
        if (!out.empty()) out += '/';
        out += segment;
    }
    return out;
}

}  // namespace platform

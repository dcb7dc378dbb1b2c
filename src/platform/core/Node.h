#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/NodeInternals.h"
#include "platform/core/NodeRef.h"

namespace platform {

class Component;
class Scene;
struct ClassInfo;

/// The registry entry of a C++ class, or null when it is not registered (see Registry.h).
const ClassInfo* registeredClassOf(const std::type_info& type);

class Engine;

/// A named object of a scene: active flag, transform, tag, components and children.
/// The scene owns its nodes; everything else holds NodeRef handles.
class Node {
public:
    Node(Engine& engine, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the node on or off; enables or disables the components of every node below whose
    /// state in the hierarchy changes.
    void setActive(bool active);

    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    /// Child by index, or null when out of range.
    Node* child(std::size_t index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    /// Moves the node under a new parent (null: a root of its scene), keeping its local values.
    void setParent(Node* newParent);
    /// The first direct child of that name, or null.
    Node* findChild(std::string_view childName) const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    /// Degrees about z, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Affine localMatrix() const { return Affine::trs(localPosition_, localRotation_, localScale_); }
    Affine worldMatrix() const;
    /// World position.
    Vec3 position() const;
    void setPosition(Vec3 world);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The first component of class T, or null. A class registered with the engine is matched
    /// exactly, by its registry entry (behaviours ask for their neighbours every frame, and no
    /// registered class derives from another); an interface such as Drawable by dynamic_cast.
    template <class T>
    T* get() const {
        static const ClassInfo* const exact = registeredClassOf(typeid(T));
        if (exact) return static_cast<T*>(lookups_.find(exact, components_));
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The first component whose registered class is `className`, or null.
    Component* getByClass(std::string_view className) const;
    /// Adds a component (created by the registry or by hand) and runs its creation step.
    Component* addComponent(std::unique_ptr<Component> component);
    template <class T>
    T* add() {
        return static_cast<T*>(addComponent(std::make_unique<T>()));
    }

    /// Calls the method on every behaviour of this node that has it (a named message).
    void sendMessage(std::string_view method, const Arg& arg = {});
    /// Whether a behaviour of this node has the method (of class `className`, or of any class
    /// when it is empty).
    bool hasMethod(std::string_view className, std::string_view method) const;

    NodeRef ref() const { return NodeRef(this); }
    Engine& engine() const { return engine_; }
    Scene* scene() const { return scene_; }
    /// Destroyed in this frame (itself or a node above it): it is gone at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    /// Path of names from the root ("Board/Tiles/12"), with [k] where siblings share a name.
    std::string path() const;

private:
    friend class Engine;
    friend class FrameLists;
    friend class Scene;
    friend class NodeRef;
    friend struct NodeBuilder;
    void propagateActive(bool parentActive);
    /// Marks the whole subtree, so the frame's hot loops need not look at the ancestors.
    void markDestroyPending();
    void setSceneRecursive(Scene* scene);

    Engine& engine_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    detail::LookupCache lookups_;  // get<T>()'s last answers
    detail::ListPlace listed_;     // where the frame's lists last met the node
    std::shared_ptr<Node*> cell_;
};

/// The node at a path among `roots`: names from a root separated by '/' ("Board/Tiles/12"), where
/// "name[k]" picks the k-th sibling of that name, or a bare name searched depth-first. Null when
/// nothing matches or the path is malformed. Scene data and Engine::resolvePath both use it.
Node* resolveNodePath(const std::vector<Node*>& roots, std::string_view path);

/// Calls `f` on `node` and every node below it, depth-first, parents before children.
template <class F>
void forEachInSubtree(Node* node, F&& f) {
    f(node);
    for (std::size_t i = 0; i < node->childCount(); ++i) forEachInSubtree(node->child(i), f);
}

}  // namespace platform

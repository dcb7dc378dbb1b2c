#pragma once

#include <memory>

namespace platform {

class Node;

/// A weak handle to a scene node: reads as empty once the node has been destroyed, so a reference
/// into an unloaded scene can never dangle. Copying is cheap (one shared cell per node).
class NodeRef {
public:
    NodeRef() = default;
    explicit NodeRef(const Node* node);

    Node* get() const { return cell_ ? *cell_ : nullptr; }
    Node* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.get() == b.get(); }

private:
    std::shared_ptr<Node*> cell_;
};

/// A weak handle to a component of type T on some node; empty once that node is gone.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(NodeRef node, T* component) : node_(std::move(node)), component_(component) {}

    T* get() const { return node_ ? component_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    const NodeRef& node() const { return node_; }

private:
    NodeRef node_;
    T* component_ = nullptr;
};

}  // namespace platform

#pragma once

#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Registry.h"

namespace platform {
class Engine;
class Node;
}  // namespace platform

namespace platform::drive {

/// Turns the NODE words of commands into nodes: a path or a bare name (as Engine::resolvePath reads
/// them), or `#N` for the N-th node of the last find. Also the resolver of values a command writes.
class NodeFinder : public Resolver {
public:
    explicit NodeFinder(Engine& engine) : engine_(engine) {}

    /// Throws DataError naming the word when it leads to no node.
    Node* node(const std::string& word) override;
    Assets& assets() override;
    /// The list `#N` picks from from now on.
    void remember(const std::vector<Node*>& nodes);
    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
    std::vector<NodeRef> found_;
};

/// The VALUE of a `set`: the JSON it spells, or (when it is not JSON) the text itself as a string.
/// `text` is kept for targets that want a string where the JSON reading is another type
/// (`set Title.text 42`, a node reference to a node named `12`).
struct ValueText {
    json value;
    std::string text;
};
/// Reads the remainder of a `set` line. Throws DataError for JSON nested absurdly deep or numbers
/// no field can hold.
ValueText readValueText(const std::string& rest);

/// `get EXPR`: a static field, a field of a node's behaviour, a node property, the clock or the camera.
json readExpr(const std::string& expr, NodeFinder& finder);
/// `set EXPR VALUE`. Throws DataError naming the target and the type it wants.
void writeExpr(const std::string& expr, const ValueText& value, NodeFinder& finder);

/// The registered class of a component, or null for one of a class nobody registered.
const ClassInfo* classOf(const Component& c);

/// A node and its subtree as `dump` shows them.
json nodeTree(Node& node);

}  // namespace platform::drive

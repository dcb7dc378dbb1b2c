#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/NodeRef.h"

namespace game {

/// Scene node names of the match's partners.
inline constexpr const char* kBoardNode = "ViewController";
inline constexpr const char* kTurnManagerNode = "GameManager";

/// Which nodes a lookup by name may find: a scene being created has not switched on the nodes
/// after the one asking yet.
enum class Lookup { Active, ActiveOrNot };

/// The behaviour T of the first node of that name, depth-first, or an empty handle.
template <class T>
platform::ComponentRef<T> behaviourOnNode(const char* nodeName, Lookup lookup) {
    platform::Engine& engine = platform::Engine::current();
    platform::Node* n = lookup == Lookup::Active ? engine.find(nodeName) : engine.findAny(nodeName);
    T* behaviour = n ? n->get<T>() : nullptr;
    return behaviour ? platform::ComponentRef<T>(n->ref(), behaviour) : platform::ComponentRef<T>();
}

/// A behaviour of the match that another one works with (the board controller, the turn manager),
/// found by its node's name when it is first needed and kept from then on.
template <class T>
class Partner {
public:
    explicit Partner(const char* nodeName) : nodeName_(nodeName) {}

    /// The partner, or null while the scene has none.
    T* get() {
        if (!handle_) handle_ = behaviourOnNode<T>(nodeName_, Lookup::Active);
        return handle_.get();
    }

private:
    const char* nodeName_;
    platform::ComponentRef<T> handle_;
};

}  // namespace game

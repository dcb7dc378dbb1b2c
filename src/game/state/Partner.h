#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/NodeRef.h"

namespace game {

/// Scene node names of the match's partners.
inline constexpr const char* kBoardNode = "ViewController";
inline constexpr const char* kTurnManagerNode = "GameManager";

/// A behaviour of the match that another one works with (the board controller, the turn manager),
/// found by its node's name when it is first needed and kept from then on.
template <class T>
class Partner {
public:
    explicit Partner(const char* nodeName) : nodeName_(nodeName) {}

    /// The partner, or null while the scene has none.
    T* get() {
        if (!handle_) {
            platform::Node* n = platform::Engine::current().find(nodeName_);
            if (T* behaviour = n ? n->get<T>() : nullptr) handle_ = platform::ComponentRef<T>(n->ref(), behaviour);
        }
        return handle_.get();
    }

private:
    const char* nodeName_;
    platform::ComponentRef<T> handle_;
};

}  // namespace game

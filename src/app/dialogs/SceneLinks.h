#pragma once

// What the dialog buttons and back-key handlers look up in their scene: their own tap target and
// the turn manager through which every faded screen change goes.

#include "game/state/Partner.h"
#include "game/state/Utility.h"
#include "game/turns/GameManager.h"
#include "platform/components/Collider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {

// Both tap tests ask the touch count first: nearly every frame has no touch, and then the
// collider is not looked up at all.

/// A tap began on the node's own collider in this frame (never for a node without one).
inline bool tapOnNode(const platform::Node& node) {
    return platform::Input::touchCount() == 1 && Utility::isClicked_2D(node.get<platform::Collider2D>());
}

/// A tap ended on the node's own collider in this frame.
inline bool tapReleaseOnNode(const platform::Node& node) {
    return platform::Input::touchCount() == 1 && Utility::isClickedUp_2D(node.get<platform::Collider2D>());
}

/// The scene's turn manager, or empty. Found active or not, so that it also works while the scene
/// is being created.
inline platform::ComponentRef<GameManager> sceneTurnManager() {
    return behaviourOnNode<GameManager>(kTurnManagerNode, Lookup::ActiveOrNot);
}

/// Switches a referenced node on or off; nothing when the reference is empty.
inline void setNodeActive(const platform::NodeRef& node, bool active) {
    if (platform::Node* n = node.get()) n->setActive(active);
}

/// Whether a referenced node is switched on itself (its own flag, whatever its parents say).
inline bool isNodeOn(const platform::NodeRef& node) { return node && node->activeSelf(); }

}  // namespace game

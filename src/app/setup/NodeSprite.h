#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Math.h"
#include "platform/core/NodeRef.h"

namespace platform {
class Node;
}

/// What a set-up node shows: its sprite (a node without a sprite renderer shows nothing and ignores
/// these), and whether it is on.
namespace game::setup {

platform::SpriteRef spriteShownBy(const platform::Node* n);
void showSprite(platform::Node* n, platform::SpriteRef sprite);
/// Switches the node's sprite display on or off, leaving its sprite as it is.
void setSpriteShown(platform::Node* n, bool shown);
void tintSprite(platform::Node* n, platform::Color tint);

/// The grey of whatever stands for an empty seat (its card, its look's chip).
inline constexpr platform::Color kEmptySeatTint{0.5f, 0.5f, 0.5f, 1};
/// Switches a node on or off; nothing for none.
void setActive(platform::Node* n, bool active);
inline void setActive(const platform::NodeRef& n, bool active) { setActive(n.get(), active); }

}  // namespace game::setup

#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace platform {
class Node;
}

/// The sprite a set-up node shows. A node without a sprite renderer shows nothing and ignores these.
namespace game::setup {

platform::SpriteRef spriteShownBy(const platform::Node* n);
void showSprite(platform::Node* n, platform::SpriteRef sprite);
/// Switches the node's sprite display on or off, leaving its sprite as it is.
void setSpriteShown(platform::Node* n, bool shown);
void tintSprite(platform::Node* n, platform::Color tint);

}  // namespace game::setup

/*
 * Reads and changes what a node shows through its SpriteRenderer, looked up afresh on each call,
 * so nothing is cached here.
 */
#include "app/setup/NodeSprite.h"

#include "platform/components/SpriteRenderer.h"
#include "platform/core/Node.h"

namespace game::setup {

namespace {
// A null node and a node without a renderer both give nullptr, so the single check in each caller
// covers both.
platform::SpriteRenderer* rendererOf(const platform::Node* n) {
    return n ? n->get<platform::SpriteRenderer>() : nullptr;
}
}  // namespace

platform::SpriteRef spriteShownBy(const platform::Node* n) {
    const auto* renderer = rendererOf(n);
    return renderer ? renderer->sprite : nullptr;
}

void showSprite(platform::Node* n, platform::SpriteRef sprite) {
    if (auto* renderer = rendererOf(n)) renderer->sprite = sprite;
}

void setSpriteShown(platform::Node* n, bool shown) {
    if (auto* renderer = rendererOf(n)) renderer->setEnabled(shown);
}

void tintSprite(platform::Node* n, platform::Color tint) {
    if (auto* renderer = rendererOf(n)) renderer->color = tint;
}

void setActive(platform::Node* n, bool active) {
    if (n) n->setActive(active);
}

}  // namespace game::setup

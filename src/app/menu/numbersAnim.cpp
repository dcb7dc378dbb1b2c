/*
 * Swaps the node's sprite for a randomly chosen one when called, and does nothing if the renderer
 * or the pictures are missing.
 */
#include "app/menu/numbersAnim.h"

#include "platform/components/SpriteRenderer.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

namespace game {

void numbersAnim::describe(platform::Describer<numbersAnim>& d) {
    d.field("number", &numbersAnim::number);
    d.method("animEnd", &numbersAnim::animEnd);
}

void numbersAnim::animEnd() {
    auto* sprite = node()->get<platform::SpriteRenderer>();
    if (!sprite || number.empty()) return;
    // The upper bound is exclusive: four pictures give an index from 0 to 3.
    const int k = platform::Random::range(0, static_cast<int>(number.size()));
    sprite->sprite = number[static_cast<std::size_t>(k)];
}

}  // namespace game

using game::numbersAnim;
DT_REGISTER_CLASS(numbersAnim);

/*
 * Submits one tinted sprite to the draw list, or nothing when no sprite is set.
 */
#include "platform/components/SpriteRenderer.h"

#include "platform/render/DrawList.h"

namespace platform {

void SpriteRenderer::describe(Describer<SpriteRenderer>& d) {
    d.field("sprite", &SpriteRenderer::sprite);
    d.field("color", &SpriteRenderer::color);
    d.field("order", &SpriteRenderer::order);
}

void SpriteRenderer::draw(DrawContext& ctx) {
    if (!sprite) return;
    // Sprite pixels become node units at 100 to the unit, so a picture 250 pixels wide is placed
    // 2.5 units wide.
    DrawItem item = ctx.placed(DrawItem::Kind::Sprite, sprite->width / 100.0f, sprite->height / 100.0f);
    item.sprite = sprite;
    item.tint = color;
    item.order = ctx.orderBase + order;
    ctx.add(std::move(item));
}

DT_REGISTER_CLASS(SpriteRenderer);

}  // namespace platform

/*
 * Submits a picture, or a plain rectangle when there is no sprite, filling the component's own
 * size whatever the sprite's dimensions.
 */
#include "platform/components/UiImage.h"

#include "platform/render/DrawList.h"

namespace platform {

void UiImage::describe(Describer<UiImage>& d) {
    d.field("sprite", &UiImage::sprite);
    d.field("color", &UiImage::color);
    d.field("size", &UiImage::size);
    d.field("radius", &UiImage::radius);
    d.field("order", &UiImage::order);
}

void UiImage::draw(DrawContext& ctx) {
    DrawItem item = ctx.placed(sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect, size.x, size.y);
    item.sprite = sprite;
    item.tint = color;
    // The fraction is taken of the placed height: 0.25 of an item 80 high gives a radius of 20.
    item.radius = radius * item.h;
    item.order = ctx.orderBase + order;
    ctx.add(std::move(item));
}

DT_REGISTER_CLASS(UiImage);

}  // namespace platform

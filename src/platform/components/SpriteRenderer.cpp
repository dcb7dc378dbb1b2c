#include "platform/components/SpriteRenderer.h"

namespace platform {

void SpriteRenderer::describe(Describer<SpriteRenderer>& d) {
    d.field("sprite", &SpriteRenderer::sprite);
    d.field("color", &SpriteRenderer::color);
    d.field("order", &SpriteRenderer::order);
}

void SpriteRenderer::draw(DrawContext& ctx) {
    if (!sprite) return;
    DrawItem item = ctx.placed(DrawItem::Kind::Sprite, sprite->width / 100.0f, sprite->height / 100.0f);
    item.sprite = sprite;
    item.tint = color;
    item.order = ctx.orderBase + order;
    ctx.add(std::move(item));
}

void Canvas::describe(Describer<Canvas>& d) {
    d.field("screenSpace", &Canvas::screenSpace);
    d.field("order", &Canvas::order);
}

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
    item.radius = radius * item.h;
    item.order = ctx.orderBase + order;
    ctx.add(std::move(item));
}

void UiText::describe(Describer<UiText>& d) {
    d.field("text", &UiText::text);
    d.field("fontSize", &UiText::fontSize);
    d.field("color", &UiText::color);
    d.field("bold", &UiText::bold);
    d.field("align", &UiText::align);
    d.field("size", &UiText::size);
    d.field("order", &UiText::order);
}

void UiText::draw(DrawContext& ctx) {
    if (text.empty()) return;
    DrawItem item = ctx.placed(DrawItem::Kind::Text, size.x, size.y);
    item.text = text;
    item.fontPx = fontSize * ctx.nodeToSpace.scaleY() * ctx.pixelsPerUnit;
    item.tint = color;
    item.bold = bold;
    item.align = align == "left" ? -1 : (align == "right" ? 1 : 0);
    item.order = ctx.orderBase + order;
    ctx.add(std::move(item));
}

DT_REGISTER_CLASS(SpriteRenderer);
DT_REGISTER_CLASS(Canvas);
DT_REGISTER_CLASS(UiImage);
DT_REGISTER_CLASS(UiText);

}  // namespace platform

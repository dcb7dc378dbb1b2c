/*
 * Submits a text item with its font size converted to pixels; empty text adds nothing to the draw
 * list.
 */
#include "platform/components/UiText.h"

#include "platform/render/DrawList.h"

namespace platform {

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
    // Text follows the node's vertical scale: a fontSize of 0.3 at scale 2 and 100 pixels per unit
    // gives 60.
    item.fontPx = fontSize * ctx.nodeToSpace.scaleY() * ctx.pixelsPerUnit;
    item.tint = color;
    item.bold = bold;
    // A value other than "left" or "right" centres the text.
    item.align = align == "left" ? -1 : (align == "right" ? 1 : 0);
    item.order = ctx.orderBase + order;
    ctx.add(std::move(item));
}

DT_REGISTER_CLASS(UiText);

}  // namespace platform

#include "platform/render/Gui.h"

#include <utility>

namespace platform {

void Gui::label(GuiRect rect, const std::string& text, const GuiStyle& style) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.cx = rect.x + rect.w / 2;
    item.cy = rect.y + rect.h / 2;
    item.w = rect.w;
    item.h = rect.h;
    item.text = text;
    item.fontPx = style.fontSize;
    item.tint = style.textColor;
    item.bold = style.bold;
    item.align = style.align;
    items_.push_back(std::move(item));
}

std::vector<DrawItem> Gui::takeItems() { return std::exchange(items_, {}); }

}  // namespace platform

#include "platform/render/Gui.h"

#include "platform/core/Engine.h"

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
    Engine::current().addGuiItem(std::move(item));
}

}  // namespace platform

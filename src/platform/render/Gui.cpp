/*
 * Queues text and sprites as DrawItems in one static list, which takeItems hands over and leaves
 * empty, and converts styles, skins and rectangles from JSON. The list's order is the drawing
 * order, since layer, order and sequence keep their defaults here. The style and skin readers fill
 * a fresh object and assign it last, so input that throws leaves the target as it was, and a
 * missing key resets its field to the default.
 */
#include "platform/render/Gui.h"

#include <algorithm>
#include <utility>

#include "platform/core/JsonRead.h"

namespace platform {

namespace {

constexpr std::pair<const char*, int> kAlignments[] = {{"left", -1}, {"center", 0}, {"right", 1}};

// A value outside the table, such as 2, is written as "left", so writing a style never fails on
// its alignment.
const char* alignmentName(int align) {
    for (const auto& [name, value] : kAlignments)
        if (value == align) return name;
    return "left";
}

// The match is exact: "Center" throws instead of falling back to a default.
int alignmentNamed(const std::string& name) {
    for (const auto& [n, value] : kAlignments)
        if (name == n) return value;
    throw DataError("\"align\" is one of left, center, right, got \"" + name + "\"");
}

}  // namespace

void Gui::label(GuiRect rect, const std::string& text, const GuiStyle& style) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    // Items are placed by their centre: x 10 and w 100 give 60, while w 0 gives x itself, the
    // anchor point.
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

void Gui::image(GuiRect rect, const Sprite* sprite, Color tint) {
    DrawItem item;
    item.kind = DrawItem::Kind::Sprite;
    // Only the pointer is kept, so the sprite has to stay alive until the taken items have been
    // drawn.
    item.sprite = sprite;
    item.cx = rect.x + rect.w / 2;
    item.cy = rect.y + rect.h / 2;
    item.w = rect.w;
    item.h = rect.h;
    item.tint = tint;
    items_.push_back(std::move(item));
}

std::vector<DrawItem> Gui::takeItems() { return std::exchange(items_, {}); }


json FieldCodec<GuiStyle>::toJson(const GuiStyle& s) {
    return {{"fontSize", s.fontSize},
            {"textColor", FieldCodec<Color>::toJson(s.textColor)},
            {"bold", s.bold},
            {"align", alignmentName(s.align)}};
}

void FieldCodec<GuiStyle>::fromJson(GuiStyle& s, const json& j, Resolver& res) {
    if (!j.is_object()) throw DataError("expected a style object, got " + j.dump().substr(0, 60));
    jsonread::checkKeys(j, {"fontSize", "textColor", "bold", "align"});
    GuiStyle read;
    read.fontSize = jsonread::optional(j, "fontSize", read.fontSize);
    // A missing key leaves 16, which passes, so the message reads the key only when it is there; 0
    // is accepted.
    if (!(read.fontSize >= 0)) throw DataError("\"fontSize\" is negative: " + j["fontSize"].dump());
    if (j.contains("textColor")) FieldCodec<Color>::fromJson(read.textColor, j["textColor"], res);
    read.bold = jsonread::optional(j, "bold", read.bold);
    if (j.contains("align")) read.align = alignmentNamed(jsonread::optional<std::string>(j, "align", ""));
    s = read;
}

json FieldCodec<GuiSkin>::toJson(const GuiSkin& s) {
    return {{"customStyles", FieldCodec<std::vector<GuiStyle>>::toJson(s.customStyles)}};
}

void FieldCodec<GuiSkin>::fromJson(GuiSkin& s, const json& j, Resolver& res) {
    if (!j.is_object()) throw DataError("expected a skin object, got " + j.dump().substr(0, 60));
    jsonread::checkKeys(j, {"customStyles"});
    GuiSkin read;
    if (j.contains("customStyles")) {
        try {
            FieldCodec<std::vector<GuiStyle>>::fromJson(read.customStyles, j["customStyles"], res);
        } catch (const DataError& e) {
            throw DataError(std::string("\"customStyles\"") + e.what());
        }
    }
    s = std::move(read);
}

void FieldCodec<GuiRect>::fromJson(GuiRect& r, const json& j, Resolver&) {
    const auto isNumber = [](const json& v) { return v.is_number(); };
    // Tested before the conversions below, so a wrong shape gives a DataError instead of the JSON
    // library's own exception; whole numbers and negative sizes pass.
    if (!j.is_array() || j.size() != 4 || !std::all_of(j.begin(), j.end(), isNumber))
        throw DataError("expected a rectangle [x, y, w, h], got " + j.dump().substr(0, 60));
    r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

}  // namespace platform

#pragma once

#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace platform {

/// How an immediate-mode label looks: its skin.
struct GuiStyle {
    float fontSize = 16;  // screen pixels
    Color textColor;
    bool bold = false;
    int align = -1;  // -1 left, 0 centre, 1 right, within the label's rectangle
};

/// A set of label styles a behaviour draws with; scene data fills its custom styles.
struct GuiSkin {
    std::vector<GuiStyle> customStyles{GuiStyle{}};
};

/// A rectangle on the screen in pixels, origin top left, y down.
struct GuiRect {
    float x = 0, y = 0, w = 0, h = 0;
};

/// Immediate-mode drawing: what a behaviour draws from its onGui lasts one frame and lies over
/// everything else, in the order drawn.
class Gui {
public:
    /// Text in `rect`, aligned by the style and centred vertically; lines break at "\n" only. A
    /// rectangle of width 0 anchors the text at its x (left-aligned text starts there, centred
    /// text is centred on it), and one of height 0 centres the text's lines on its y.
    static void label(GuiRect rect, const std::string& text, const GuiStyle& style);
    /// A sprite stretched over `rect`.
    static void image(GuiRect rect, const Sprite* sprite, Color tint = {});
    /// The labels drawn since the last call, in the order drawn (the draw pass lays them on top).
    static std::vector<DrawItem> takeItems();

private:
    static inline std::vector<DrawItem> items_;  // onGui runs on the main thread only
};

/// A style in scene data: {"fontSize": 16, "textColor": [1, 1, 1, 1], "bold": false,
/// "align": "left" | "center" | "right"}, every key optional.
template <>
struct FieldCodec<GuiStyle> {
    static json toJson(const GuiStyle& s);
    static void fromJson(GuiStyle& s, const json& j, Resolver& res);
};
/// A skin in scene data: {"customStyles": [style, ...]}.
template <>
struct FieldCodec<GuiSkin> {
    static json toJson(const GuiSkin& s);
    static void fromJson(GuiSkin& s, const json& j, Resolver& res);
};
/// A rectangle as [x, y, w, h].
template <>
struct FieldCodec<GuiRect> {
    static json toJson(const GuiRect& r) { return json::array({r.x, r.y, r.w, r.h}); }
    static void fromJson(GuiRect& r, const json& j, Resolver& res);
};

}  // namespace platform

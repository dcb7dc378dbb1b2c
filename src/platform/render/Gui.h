#pragma once

#include <string>
#include <vector>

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
    /// The labels drawn since the last call, in the order drawn (the draw pass lays them on top).
    static std::vector<DrawItem> takeItems();

private:
    static inline std::vector<DrawItem> items_;  // onGui runs on the main thread only
};

}  // namespace platform

#pragma once

#include "platform/render/DrawList.h"

namespace platform {

/// A rectangle of screen pixels (origin top left, y down).
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// The smallest rectangle holding both (an empty one adds nothing).
ScreenRect unite(const ScreenRect& a, const ScreenRect& b);
/// What the two have in common (empty when nothing).
ScreenRect intersect(const ScreenRect& a, const ScreenRect& b);

/// What a frame changes on the screen against the frame shown before it.
struct FrameChange {
    enum class Kind {
        None,   // every pixel stays: nothing needs drawing or presenting
        Area,   // only the pixels within `area` can differ
        Whole,  // a new picture (another screen size, viewport or background, or the first frame)
    };
    Kind kind = Kind::Whole;
    ScreenRect area;  // the pixels to draw again: the whole screen for Kind::Whole, empty for None
};

/// Compares the frame to come with the one shown. Items are matched from the bottom and from the
/// top; what lies between (moved, retinted, come or gone) is drawn again within the screen
/// rectangle its old and new items can touch. Changes beneath an unchanged cover over the whole
/// view that hides half or more of what is under it (a dialog's scrim) are not shown: the
/// picture beneath stays as it was until something above the cover changes or the cover goes.
FrameChange frameChange(const DrawList& shown, const DrawList& next);

/// Whether two items put the same pixels on the screen.
bool looksTheSame(const DrawItem& a, const DrawItem& b);
/// Whether two frames have the same screen size, colours and viewport (their items aside).
bool sameSettings(const DrawList& a, const DrawList& b);
/// The screen pixels an item can touch, its soft edges included. A label's text is measured by
/// the font only when drawn, so its box is taken as wide as a glyph a font pixel wide (and a line
/// and a half high) could make it, on either side.
ScreenRect itemBounds(const DrawItem& item);

}  // namespace platform

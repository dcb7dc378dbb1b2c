#include "platform/render/FrameChange.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {
namespace {

// Beyond an item's own box: its soft edge, and copies placed on whole pixels.
constexpr double kEdgePixels = 2;
constexpr double kDegrees = 3.14159265358979 / 180.0;
// A label's box per character and line, in font pixels (see itemBounds).
constexpr double kLineHeight = 1.5;
// A still cover over the whole view that takes at least this share of the colour beneath (a
// dialog's scrim) freezes what it covers: see frameChange.
constexpr float kFreezingCover = 0.5f;

bool sameColour(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

ScreenRect screenOf(const DrawList& list) { return {0, 0, list.screenWidth, list.screenHeight}; }

/// The whole-pixel box around a rectangle of half sides hw, hh centred on (cx, cy), turned by
/// `degrees`.
ScreenRect turnedBox(double cx, double cy, double hw, double hh, double degrees) {
    const double radians = degrees * kDegrees;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    const double ex = hw * c + hh * s + kEdgePixels, ey = hw * s + hh * c + kEdgePixels;
    const double x0 = std::floor(cx - ex), y0 = std::floor(cy - ey);
    const double x1 = std::ceil(cx + ex), y1 = std::ceil(cy + ey);
    // Far beyond any screen: held to the int range so the box stays a box.
    auto held = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    return {held(x0), held(y0), held(x1) - held(x0), held(y1) - held(y0)};
}

/// An unrotated rect over the whole viewport, its rounded corners beyond it, dark enough to freeze
/// what lies beneath.
bool freezesWhatItCovers(const DrawItem& item, const DrawList& list) {
    if (item.kind != DrawItem::Kind::Rect || item.rotation != 0 || !(item.tint.a >= kFreezingCover)) return false;
    const double margin = std::max(0.0f, item.radius) + 1;
    return item.cx - item.w / 2.0 <= list.viewportX - margin &&
           item.cx + item.w / 2.0 >= list.viewportX + list.viewportW + margin &&
           item.cy - item.h / 2.0 <= list.viewportY - margin &&
           item.cy + item.h / 2.0 >= list.viewportY + list.viewportH + margin;
}

ScreenRect boundsOfRange(const std::vector<DrawItem>& items, std::size_t from, std::size_t end) {
    ScreenRect area;
    for (std::size_t i = from; i < end; ++i) area = unite(area, itemBounds(items[i]));
    return area;
}

}  // namespace

ScreenRect unite(const ScreenRect& a, const ScreenRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool looksTheSame(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.sprite == b.sprite && a.cx == b.cx && a.cy == b.cy && a.w == b.w && a.h == b.h &&
           a.rotation == b.rotation && sameColour(a.tint, b.tint) && a.radius == b.radius && a.text == b.text &&
           a.fontPx == b.fontPx && a.bold == b.bold && a.align == b.align;
}

bool sameSettings(const DrawList& a, const DrawList& b) {
    return a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight && sameColour(a.background, b.background) &&
           sameColour(a.letterbox, b.letterbox) && a.viewportX == b.viewportX && a.viewportY == b.viewportY &&
           a.viewportW == b.viewportW && a.viewportH == b.viewportH;
}

ScreenRect itemBounds(const DrawItem& item) {
    const bool finite = std::isfinite(item.cx) && std::isfinite(item.cy) && std::isfinite(item.w) &&
                        std::isfinite(item.h) && std::isfinite(item.rotation) && std::isfinite(item.fontPx);
    if (!finite) return {INT_MIN / 4, INT_MIN / 4, INT_MAX / 2, INT_MAX / 2};  // anywhere
    double hw = std::abs(item.w) / 2, hh = std::abs(item.h) / 2;
    if (item.kind == DrawItem::Kind::Text) {
        std::size_t lines = 1, longest = 0, run = 0;
        for (const char c : item.text) {
            if (c == '\n') {
                ++lines;
                run = 0;
            } else {
                longest = std::max(longest, ++run);
            }
        }
        const double font = std::abs(item.fontPx);
        hw += static_cast<double>(longest) * font;
        hh = std::max(hh, static_cast<double>(lines) * font * kLineHeight / 2);
    }
    return turnedBox(item.cx, item.cy, hw, hh, item.rotation);
}

FrameChange frameChange(const DrawList& shown, const DrawList& next) {
    const ScreenRect screen = screenOf(next);
    if (!sameSettings(shown, next) || screen.empty()) return {FrameChange::Kind::Whole, screen};
    const std::vector<DrawItem>& a = shown.items;
    const std::vector<DrawItem>& b = next.items;
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t bottom = 0;
    while (bottom < common && looksTheSame(a[bottom], b[bottom])) ++bottom;
    std::size_t top = 0;
    while (top < common - bottom && looksTheSame(a[a.size() - 1 - top], b[b.size() - 1 - top])) ++top;
    // What moves beneath a dialog's still scrim is left as the screen shows it (the dice turning
    // under the game-over dialog): it is drawn again with the next change above the scrim, or
    // when the scrim goes, since the screen is always compared with what it shows.
    for (std::size_t i = b.size() - top; i < b.size(); ++i)
        if (freezesWhatItCovers(b[i], next)) return {FrameChange::Kind::None, {}};
    const ScreenRect changed = intersect(
        unite(boundsOfRange(a, bottom, a.size() - top), boundsOfRange(b, bottom, b.size() - top)), screen);
    if (changed.empty()) return {FrameChange::Kind::None, {}};
    return {FrameChange::Kind::Area, changed};
}

}  // namespace platform

// What a frame changes on the screen against the frame shown: nothing, a rectangle holding every
// pixel that can differ, or the whole screen.

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/FrameChange.h"

namespace platform {
namespace {

// The screen every frame here is built for, so its middle is (100, 150) and the viewport covers
// all of it.
constexpr int kWidth = 200, kHeight = 300;

// cx and cy are the middle, not a corner: box(50, 50, 10, 10) covers 45 to 55 on both axes. The
// expected rectangles below are worked out from this.
DrawItem box(float cx, float cy, float w, float h) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.cx = cx, item.cy = cy, item.w = w, item.h = h;
    item.tint = {1, 0, 0, 1};
    return item;
}

/// A table, a board, two pawns and a label.
DrawList aFrame() {
    // The cases reach items by index, so the order counts: 0 is the table over the whole screen, 1
    // the board, 2 and 3 the pawns, 4 the label. Later items lie on top.
    DrawList list;
    list.screenWidth = kWidth, list.screenHeight = kHeight;
    list.viewportW = kWidth, list.viewportH = kHeight;
    list.items = {box(100, 150, 200, 300), box(100, 150, 150, 150), box(50, 50, 10, 10), box(150, 250, 10, 10)};
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.text = "Go";
    // Covers 80 to 120 across and 14 to 26 down.
    label.fontPx = 10, label.cx = 100, label.cy = 20, label.w = 40, label.h = 12;
    list.items.push_back(label);
    return list;
}

/// A cover over the whole screen, as a dialog's scrim.
DrawItem scrim(float alpha) {
    // Ten pixels larger than the screen on each side, so no edge of the cover falls inside the
    // picture.
    DrawItem item = box(100, 150, 220, 320);
    item.tint = {0, 0, 0, alpha};
    return item;
}

// Shared edges count as held, so a rectangle holds itself.
bool holds(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// The two rectangles are read for Area alone; None and Whole leave them empty. An empty
// mustNotTouch overlaps nothing, so a case whose area may fill the screen passes it.
struct Case {
    const char* what;
    std::function<void(DrawList&)> change;
    FrameChange::Kind kind;
    ScreenRect mustHold;    // Area: what the area must cover
    ScreenRect mustNotTouch;  // Area: what lies well away from the change
};

// GoogleTest finds this by argument-dependent lookup and prints the case's words when it fails.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class FrameChangeTest : public ::testing::TestWithParam<Case> {};

TEST_P(FrameChangeTest, FindsWhatTheFrameChanges) {
    const Case& c = GetParam();
    // Built separately from the next frame, so the change touches one side of the comparison only.
    const DrawList shown = aFrame();
    DrawList next = aFrame();
    c.change(next);
    const FrameChange change = frameChange(shown, next);
    // Stops the test on a mismatch, since the checks below are chosen by the expected kind and
    // would judge the wrong sort of area.
    ASSERT_EQ(static_cast<int>(change.kind), static_cast<int>(c.kind));
    switch (c.kind) {
        case FrameChange::Kind::None: EXPECT_TRUE(change.area.empty()); break;
        case FrameChange::Kind::Whole:
            // Measured by the next frame's size, not the constants: the screen size case expects
            // 200 by 320.
            EXPECT_EQ(change.area, (ScreenRect{0, 0, next.screenWidth, next.screenHeight}));
            break;
        case FrameChange::Kind::Area:
            EXPECT_TRUE(holds(change.area, c.mustHold))
                << change.area.x << "," << change.area.y << " " << change.area.w << "x" << change.area.h;
            // The upper bound on the area: without it, answering with the whole screen would
            // satisfy every mustHold.
            EXPECT_TRUE(intersect(change.area, c.mustNotTouch).empty());
            EXPECT_TRUE(holds({0, 0, kWidth, kHeight}, change.area)) << "beyond the screen";
            break;
    }
}

// Covers 170 to 200 across and 10 to 30 down, where only the table lies.
const ScreenRect kFarCorner{170, 10, 30, 20};

// Each mustHold joins the old and new places. The pawn moved by 20 covered 45 to 55 and now covers
// 65 to 75, hence 30 wide; turned by 45 degrees, its half diagonal is about 7.07, hence 43 to 57.
// A NaN position gives no usable edges, so that case expects the full screen as an Area.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameChangeTest,
    ::testing::Values(
        Case{"nothing", [](DrawList&) {}, FrameChange::Kind::None, {}, {}},
        Case{"a pawn moves: where it was and where it is",
             [](DrawList& l) { l.items[2].cx += 20; }, FrameChange::Kind::Area, {45, 45, 30, 10}, kFarCorner},
        Case{"a pawn turns: its turned corners", [](DrawList& l) { l.items[2].rotation = 45; },
             FrameChange::Kind::Area, {43, 43, 14, 14}, kFarCorner},
        Case{"a pawn is tinted", [](DrawList& l) { l.items[3].tint.g = 0.5f; }, FrameChange::Kind::Area,
             {145, 245, 10, 10}, kFarCorner},
        Case{"two pawns change: both", [](DrawList& l) { l.items[2].cy += 1, l.items[3].cy += 1; },
             FrameChange::Kind::Area, {45, 45, 110, 210}, kFarCorner},
        Case{"a pawn goes", [](DrawList& l) { l.items.erase(l.items.begin() + 3); }, FrameChange::Kind::Area,
             {145, 245, 10, 10}, kFarCorner},
        Case{"a dialog comes on top", [](DrawList& l) { l.items.push_back(box(60, 200, 40, 40)); },
             FrameChange::Kind::Area, {40, 180, 40, 40}, kFarCorner},
        Case{"the label's text grows: as wide as its glyphs can reach",
             [](DrawList& l) { l.items[4].text = "Go on, roll"; }, FrameChange::Kind::Area, {60, 12, 80, 16}, {}},
        Case{"a pawn moves beyond the screen", [](DrawList& l) { l.items[2].cx = -500; }, FrameChange::Kind::Area,
             {45, 45, 10, 10}, kFarCorner},
        Case{"a change wholly beyond the screen",
             [](DrawList& l) { l.items.push_back(box(-500, -500, 10, 10)); }, FrameChange::Kind::None, {}, {}},
        Case{"a dialog's dark scrim comes as a pawn moves: both",
             [](DrawList& l) {
                 // The scrim is not in the shown frame yet, so the pawn beneath it cannot be left
                 // waiting as it is under a standing scrim.
                 l.items[2].cx += 5;
                 l.items.push_back(scrim(0.6f));
             },
             FrameChange::Kind::Area, {45, 45, 10, 10}, {}},
        Case{"a faint cover comes under the label",
             [](DrawList& l) { l.items.insert(l.items.end() - 1, scrim(0.3f)); },
             FrameChange::Kind::Area, {0, 0, kWidth, kHeight}, {}},
        Case{"the background", [](DrawList& l) { l.background.r = 0.5f; }, FrameChange::Kind::Whole, {}, {}},
        Case{"the viewport", [](DrawList& l) { l.viewportY = 10; }, FrameChange::Kind::Whole, {}, {}},
        Case{"the screen size", [](DrawList& l) { l.screenHeight = 320; }, FrameChange::Kind::Whole, {}, {}},
        Case{"a position that is no number", [](DrawList& l) { l.items[2].cx = std::nanf(""); },
             FrameChange::Kind::Area, {0, 0, kWidth, kHeight}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        // Test names must be unique and hold no spaces or punctuation, so "a pawn moves: where it
        // was..." becomes "apawnmoves". Two cases with the same words before the colon would
        // clash.
        for (const char* p = info.param.what; *p && *p != ':'; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// Once a dialog's dark scrim stands still, what moves beneath it is left as it is shown, and drawn
// again, where it changed since, with the next change above the scrim.
TEST(FrameChangeTest, WhatMovesBeneathADarkScrimWaitsForAChangeAboveIt) {
    DrawList shown = aFrame();
    shown.items.push_back(scrim(0.6f));
    shown.items.push_back(box(100, 280, 20, 10));  // a button on the dialog
    // Copied with the scrim and button in place, so the scrim itself is no change.
    DrawList next = shown;
    next.items[2].cx += 5;  // a pawn beneath
    EXPECT_EQ(frameChange(shown, next).kind, FrameChange::Kind::None);
    // Still compared with the first picture, because None left it on the screen. The pawn was
    // shown at 45 to 55 and is now at 55 to 65, so the area must span 45 to 65, not just the last
    // move.
    next.items[2].cx += 5;
    next.items.back().tint.g = 1;  // the button lights up
    const FrameChange change = frameChange(shown, next);
    ASSERT_EQ(change.kind, FrameChange::Kind::Area);
    EXPECT_TRUE(holds(change.area, {45, 45, 20, 10})) << "where the pawn was shown and is now";
    EXPECT_TRUE(holds(change.area, {90, 275, 20, 10}));
    // The button is last, so the scrim is the one before it.
    next.items.erase(next.items.end() - 2);  // the scrim goes
    EXPECT_EQ(frameChange(shown, next).kind, FrameChange::Kind::Area);
}

TEST(FrameChangeTest, TheFirstFrameIsAWholeNewPicture) {
    // An empty DrawList stands for having shown nothing yet.
    EXPECT_EQ(frameChange(DrawList{}, aFrame()).kind, FrameChange::Kind::Whole);
}

TEST(ScreenRectTest, UnitesAndIntersects) {
    // The result is the bounding box, gap included: right edge 30, bottom edge 15.
    EXPECT_EQ(unite({0, 0, 10, 10}, {20, 5, 10, 10}), (ScreenRect{0, 0, 30, 15}));
    // An empty rectangle adds nothing; counting its corner at (0, 0) would stretch the result to
    // the origin.
    EXPECT_EQ(unite({}, {20, 5, 10, 10}), (ScreenRect{20, 5, 10, 10}));
    EXPECT_EQ(intersect({0, 0, 10, 10}, {5, 5, 10, 10}), (ScreenRect{5, 5, 5, 5}));
    // Rectangles that only touch share no pixel: one ends at 10 where the other begins.
    EXPECT_TRUE(intersect({0, 0, 10, 10}, {10, 0, 10, 10}).empty());
}

}  // namespace
}  // namespace platform

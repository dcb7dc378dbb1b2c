/*
 * Builds the Dice view, a dialog with one row per seat and a six-bar chart in each, and the button
 * that opens it. The layout is fixed here, while the DiceView component gets the row paths, seat
 * colours and bar measures it needs to fill the rows during a match. It is handed no paths for the
 * bars and texts inside a row, so check that behaviour before renaming them.
 */
#include <string>

#include "DiceViewNodes.h"

namespace scenes {
namespace {

// The game scene spells this name again in the path it gives diceViewButton, so change both
// together.
constexpr const char* kViewName = "DiceView";
// The seat colours in turn order (Red, Blue, Yellow, Green), as the bars wear them.
constexpr const char* kSeatColours[] = {"#E53935", "#1E88E5", "#FDD835", "#43A047"};

constexpr double kPanelW = 680;
constexpr double kPanelH = 1180;
// Rows stand at 405, 170, -65 and -300. Each reaches 113 above and 112 below its centre, so a step
// of 235 leaves 10 between rows, and the last ends at -412, just above the totals, which start at
// -422.
constexpr double kRowTop = 405;
constexpr double kRowStep = 235;
// In front of the game-over dialog that it opens over.
constexpr int kOverGameOver = 10;

// The chart of a row: six bars standing on a common base, a number under each.
constexpr double kChartLeft = -300;
constexpr double kBarWidth = 28;
constexpr double kBarStep = 42;
constexpr double kBarBase = -45;
constexpr double kBarMaxHeight = 100;

// The position is the centre of the text box, also for left-aligned words: a box 330 wide at x 150
// begins at -15.
json text(const std::string& name, const std::string& words, double fontSize, bool bold, double w, double h,
          double x, double y, const char* align = "center") {
    json label = uiText(words, fontSize, kTextOnLight, bold, w, h, 3);
    label["fields"]["align"] = align;
    return at(node(name, {label}), vec2(x, y));
}

json plainImage(const char* colour, double w, double h, double radius, int order) {
    return component("UiImage",
                     {{"sprite", nullptr}, {"color", colour}, {"size", vec2(w, h)}, {"radius", num(radius)}, {"order", order}});
}

// Returns loose nodes that become direct children of the row, beside its texts. The backdrop runs
// from x -300 to -42 and from y 63 down to -72, which keeps it clear of the name, doubles and
// fairness lines.
json chart() {
    json nodes = json::array();
    const double chartW = 6 * kBarStep + 6;
    const double chartTop = kBarBase + kBarMaxHeight + 8;
    const double chartBottom = kBarBase - 27;
    nodes.push_back(at(node("Chart", {plainImage("#ECEFF1", chartW, chartTop - chartBottom, 0.08, 2)}),
                       vec2(kChartLeft + chartW / 2, (chartTop + chartBottom) / 2)));
    for (int face = 1; face <= 6; ++face) {
        // Centres run from -276 for face 1 to -66 for face 6, leaving 10 between the outer bars
        // and the backdrop's edges.
        const double x = kChartLeft + 3 + kBarStep / 2 + (face - 1) * kBarStep;
        // The height and colour are the match's: the view sets them each time it opens.
        nodes.push_back(at(node("Bar" + std::to_string(face), {plainImage("#90A4AE", kBarWidth, 4, 0.3, 3)}),
                           vec2(x, kBarBase + 2)));
        nodes.push_back(text("Face" + std::to_string(face), std::to_string(face), 20, true, 30, 22, x, kBarBase - 13));
    }
    return nodes;
}

json seatRow(int row) {
    json children = chart();
    children.push_back(text("Name", "", 30, true, 620, 36, 0, 95, "left"));
    children.push_back(text("Doubles", "", 24, false, 330, 40, 150, 10, "left"));
    children.push_back(text("Fairness", "", 22, false, 640, 34, 0, -95, "left"));
    return at(node("Row" + std::to_string(row), json::array(), children), vec2(0, kRowTop - row * kRowStep));
}

}  // namespace

json diceViewButton(const std::string& viewPath) {
    json children = json::array({at(node("Label", {uiText("Dice", 22, kTextOnLight, true, 90, 28, 3)}), vec2(0, -54))});
    // The face three in white pips, along the diagonal of the button's top.
    for (int pip = -1; pip <= 1; ++pip)
        children.push_back(at(node("Pip" + std::to_string(pip + 2), {plainImage("#FFFFFF", 13, 13, 0.5, 4)}),
                              vec2(pip * 17, -pip * 17 - 2)));
    return at(node("DiceButton",
                   {uiImage("ui/die-button", 76, 76, 3), component("Collider2D", {{"size", vec2(76, 76)}}),
                    component("DiceViewSwitch", {{"view", viewPath}})},
                   children),
              vec2(228, 270));
}

json diceViewDialog(const std::string& parentPath) {
    const std::string path = parentPath + "/" + kViewName;
    json panel = json::array({text("Title", "Dice", 44, true, 500, 56, 0, 552)});
    json rows = json::array();
    for (int row = 0; row < 4; ++row) {
        panel.push_back(seatRow(row));
        rows.push_back(path + "/Panel/Row" + std::to_string(row));
    }
    panel.push_back(text("Totals", "", 22, false, 640, 56, 0, -450, "left"));
    // The same component opens and closes the view: here opens is false, while the Dice button
    // leaves it unset.
    panel.push_back(tapPill("Back", "Back", 0, -530, {component("DiceViewSwitch", {{"view", path}, {"opens", false}})}));
    json view = shieldingDialog(kViewName,
                           {component("DiceView", {{"rows", rows},
                                                   {"totals", path + "/Panel/Totals"},
                                                   {"seatColours", kSeatColours},
                                                   {"barBase", num(kBarBase)},
                                                   {"barMaxHeight", num(kBarMaxHeight)}}),
                            dialogPopIn()},
                           kPanelW, kPanelH, panel);
    // This comes last because it works on the finished tree.
    raiseOrders(view, kOverGameOver);
    return view;
}

}  // namespace scenes

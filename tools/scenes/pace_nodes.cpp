/*
 * Builds a captioned switch row as a node tree, which the caller hangs under a parent of its own.
 */
#include "PaceNodes.h"

namespace scenes {

// `parentPath` must be the path of the node that will hold the row: with "Pace" the press goes to
// "Pace/FastCpu/Switch", so renaming either node here breaks that target.
json fastCpuRow(const std::string& parentPath, double x, double y, bool stacked, int order, const char* textColour) {
    const std::string row = parentPath + "/FastCpu";
    // Stacked, the smaller label sits 38 above the switch; otherwise their centres lie 160 apart
    // on one line.
    const json label = at(node("Label", {uiText("Fast CPU", stacked ? 24 : 30, textColour, true, 200, 40, order)}),
                          stacked ? vec2(0, 38) : vec2(-70, 0));
    const json toggle =
        at(node("Switch",
                {uiImage("ui/switch-off", 100, 56, order),
                 component("UiButton", {{"onClick", json::array({methodCall(row + "/Switch", "FastCpuSwitch", "Clicked")})}}),
                 audio("click"), component("FastCpuSwitch", {{"On", "ui/switch-on"}, {"Off", "ui/switch-off"}})}),
           stacked ? vec2(0, 0) : vec2(90, 0));
    return at(node("FastCpu", json::array(), {label, toggle}), vec2(x, y));
}

}  // namespace scenes

/*
 * Builds the Keyboard node, whose components depend on whether the scene is a match.
 */
#include "KeyboardNodes.h"

namespace scenes {
namespace {

constexpr const char* kFocusRing = "ui/focus-ring";
constexpr const char* kWideFocusRing = "ui/focus-ring-wide";

}  // namespace

json keyboardRoot(bool inMatch) {
    json components = json::array({component("KeyboardFocus", {{"ring", kFocusRing}, {"wideRing", kWideFocusRing}, {"onlyInDialogs", inMatch}})});
    // The main menu passes false, so its node holds KeyboardFocus alone, with onlyInDialogs false.
    if (inMatch) components.push_back(component("MatchKeys", {{"ring", kFocusRing}}));
    return node("Keyboard", std::move(components));
}

}  // namespace scenes

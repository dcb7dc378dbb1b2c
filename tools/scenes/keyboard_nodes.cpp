/*
 * Builds the keyboard node that a scene appends to its roots.
 */
#include "KeyboardNodes.h"

namespace scenes {
namespace {

constexpr const char* kFocusRing = "ui/focus-ring";

}  // namespace

// False, as the menu passes, turns onlyInDialogs off and leaves MatchKeys out; true does both the
// other way.
json keyboardRoot(bool inMatch) {
    json components = json::array({component("KeyboardFocus", {{"ring", kFocusRing}, {"onlyInDialogs", inMatch}})});
    if (inMatch) components.push_back(component("MatchKeys", {{"ring", kFocusRing}}));
    return node("Keyboard", std::move(components));
}

}  // namespace scenes

/*
 * Decides when the keyboard's focus ring is visible, where keys move the focus and where the ring
 * is drawn. followInput sets the shared flag shown, which drawAround obeys; walk and walked do not
 * consult it. They read the key state anew on each call, so they agree when called in the same
 * frame.
 */
#include "game/state/FocusRing.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {
namespace {

/// How far the ring lies outside its target, in screen pixels at least, so it never hides it.
constexpr float kMarginFraction = 0.3f;
constexpr float kLeastMargin = 8;
constexpr float kWideAspect = 2;

}  // namespace

void FocusRing::followInput() {
    using platform::Input;
    const auto& touches = Input::touches();
    const bool fingerDown = std::any_of(touches.begin(), touches.end(), [](const platform::Touch& t) {
        return t.phase == platform::TouchPhase::Began && t.fingerId != platform::Engine::kFingerOnBehalf;
    });
    // A finger landing in the same frame as a key press wins. A finger merely held down has no
    // effect, as only touches that begin now count.
    if (fingerDown) shown = false;
    else if (Input::anyKeyDown()) shown = true;
}

namespace {

bool forward() {
    using platform::Input;
    using platform::Key;
    return Input::keyDown(Key::Tab) || Input::keyDown(Key::Right) || Input::keyDown(Key::Down);
}

bool backward() {
    using platform::Input;
    using platform::Key;
    return Input::keyDown(Key::Tab, true) || Input::keyDown(Key::Left) || Input::keyDown(Key::Up);
}

}  // namespace

bool FocusRing::walked() { return forward() || backward(); }

platform::Node* FocusRing::walk(const std::vector<platform::Node*>& choices, platform::Node* current) {
    const auto at = std::find(choices.begin(), choices.end(), current);
    const bool found = current && at != choices.end();
    if (choices.empty()) return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(choices.size());
    // With -1 for "not found", the step forward lands on index 0. Of three choices, forward from 2
    // gives 3 % 3 = 0 and backward from 0 gives 2 % 3 = 2. An empty list has returned already, so
    // count is never 0 here.
    const std::ptrdiff_t index = found ? at - choices.begin() : -1;
    if (forward()) return choices[static_cast<std::size_t>((index + 1) % count)];
    if (backward()) return choices[static_cast<std::size_t>(found ? (index + count - 1) % count : count - 1)];
    return found ? current : nullptr;
}

void FocusRing::drawAround(const platform::GuiRect& target, platform::SpriteRef ring, platform::SpriteRef wideRing) {
    if (!shown || !ring) return;
    // A 200 x 40 target gets a margin of 12; a 20 x 20 one would get 6, so the least margin of 8
    // applies.
    const float margin = std::max(kLeastMargin, kMarginFraction * std::min(target.w, target.h));
    const bool wide = wideRing && target.w > kWideAspect * target.h;
    platform::Gui::image({target.x - margin, target.y - margin, target.w + 2 * margin, target.h + 2 * margin},
                         wide ? wideRing : ring);
}

}  // namespace game

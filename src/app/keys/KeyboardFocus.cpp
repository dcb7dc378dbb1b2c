/*
 * Turns keyboard input into a focused control and taps. Each update lets FocusRing walk the
 * controls that can be reached now, starting from the focused one, and stores the result by
 * reference; onGui then draws the ring round it.
 */
#include "app/keys/KeyboardFocus.h"

#include "game/state/FocusRing.h"
#include "game/state/MatchState.h"
#include "platform/components/KeyboardTargets.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

void KeyboardFocus::describe(platform::Describer<KeyboardFocus>& d) {
    d.field("ring", &KeyboardFocus::ring);
    d.field("wideRing", &KeyboardFocus::wideRing);
    d.field("onlyInDialogs", &KeyboardFocus::onlyInDialogs);
    d.field("focused", &KeyboardFocus::focused);
    d.staticField("ringShown", &FocusRing::shown);
}

void KeyboardFocus::update() {
    FocusRing::followInput();
    // Dropping the focus means the next dialog starts with nothing chosen instead of a control
    // from the last one.
    if (onlyInDialogs && !AppController::_isDialogue) {
        focused = {};
        return;
    }
    const bool enter = platform::Input::keyDown(platform::Key::Enter);
    if (!enter && !FocusRing::walked()) return;
    platform::Engine& engine = platform::Engine::current();
    const auto controls = platform::keyboardControls(engine);
    platform::Node* now = FocusRing::walk(controls, focused.get());
    // This press just focuses the first control; the tap needs another Enter. A tap lands on the
    // centre: x 100 and width 40 give 120.
    if (enter && !now && !controls.empty()) now = controls.front();  // Enter with no focus finds one
    else if (enter && now)
        if (const auto rect = platform::screenRectOf(engine, *now))
            engine.tapOnBehalf({rect->x + rect->w / 2, rect->y + rect->h / 2});
    focused = now ? now->ref() : platform::NodeRef{};
}

void KeyboardFocus::onGui() {
    const platform::Node* target = focused.get();
    // The focused node may have gone or been hidden since the last update.
    if (!target || !target->activeInHierarchy()) return;
    if (const auto rect = platform::screenRectOf(platform::Engine::current(), *target))
        FocusRing::drawAround(*rect, ring, wideRing);
}

}  // namespace game

using game::KeyboardFocus;
DT_REGISTER_CLASS(KeyboardFocus);

#pragma once

#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Node.h"
#include "platform/render/Gui.h"

namespace game {

/// The keyboard's focus ring: kept from a player who taps or clicks, shown once a key is pressed,
/// hidden again by the next touch or click. One for the whole app, whichever behaviour moves it.
class FocusRing {
public:
    /// Follows this frame's input: a key shows the ring, a finger (not a tap a key made) hides it.
    static void followInput();
    /// Where this frame's keys move the focus among `choices`: Tab, Right and Down to the next
    /// (round to the first), Shift+Tab, Left and Up to the one before; from none, to the first or
    /// the last. Without such a key: `current` while it is among them, else none.
    static platform::Node* walk(const std::vector<platform::Node*>& choices, platform::Node* current);
    /// Tab, Shift+Tab or an arrow went down in this frame.
    static bool walked();
    /// Draws the ring just outside `target` when it is shown.
    /// `wideRing`, drawn round a target over twice as wide as it is high, keeps the ring's line as
    /// thin at the target's ends as above and below it, clear of a label's first and last letters.
    static void drawAround(const platform::GuiRect& target, platform::SpriteRef ring,
                           platform::SpriteRef wideRing = nullptr);

    /// The ring is shown (the drive protocol reads it as `KeyboardFocus.ringShown`).
    static inline bool shown = false;
};

}  // namespace game

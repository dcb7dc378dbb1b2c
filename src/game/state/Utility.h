#pragma once

#include "platform/input/Input.h"

namespace platform {
class Collider2D;
}

namespace game {

/// The single-touch tap tests every tappable behaviour polls once per frame. Nearly every frame has
/// no touch at all, so that answer is given here without a call.
struct Utility {
    /// True when exactly one touch is on the screen, it began in this frame, and the collider the
    /// physics query returns at its point is `collider`.
    static bool isClicked_2D(const platform::Collider2D* collider) {
        return platform::Input::touchCount() == 1 && singleTouchOn(collider, platform::TouchPhase::Began);
    }
    /// The same for a single touch that ended in this frame.
    static bool isClickedUp_2D(const platform::Collider2D* collider) {
        return platform::Input::touchCount() == 1 && singleTouchOn(collider, platform::TouchPhase::Ended);
    }

private:
    /// Whether the one touch of the frame is in `phase` and lands on `collider`.
    static bool singleTouchOn(const platform::Collider2D* collider, platform::TouchPhase phase);
};

}  // namespace game

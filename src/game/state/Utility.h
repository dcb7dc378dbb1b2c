#pragma once

namespace platform {
class Collider2D;
}

namespace game {

/// The single-touch tap tests every tappable behaviour polls once per frame.
struct Utility {
    /// True when exactly one touch is on the screen, it began in this frame, and the collider the
    /// physics query returns at its point is `collider`.
    static bool isClicked_2D(const platform::Collider2D* collider);
    /// The same for a single touch that ended in this frame.
    static bool isClickedUp_2D(const platform::Collider2D* collider);
};

}  // namespace game

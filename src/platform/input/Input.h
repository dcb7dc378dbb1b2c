#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame. Positions are screen pixels, origin top left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
};

/// What the player did in this frame. The backend (window or drive protocol) fills it before a
/// frame runs; behaviours read it through the static accessors.
class Input {
public:
    /// Touches of the current frame.
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static const Touch& touch(int index) { return touches()[static_cast<std::size_t>(index)]; }
    /// The back key (Escape, Android back) went down / up in this frame.
    static bool backKeyDown();
    static bool backKeyUp();
};

/// The engine side of Input: raw events collected between frames.
struct InputFrame {
    std::vector<Touch> touches;
    bool backDown = false;
    bool backUp = false;
};

}  // namespace platform

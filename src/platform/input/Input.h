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

/// The engine side of Input: raw events collected between frames.
struct InputFrame {
    std::vector<Touch> touches;
    bool backDown = false;
    bool backUp = false;
};

/// What the player did in this frame. The backend (window or drive protocol) fills it before a
/// frame runs; behaviours read it through the static accessors (every pawn asks each frame).
class Input {
public:
    /// Touches of the current frame.
    static const std::vector<Touch>& touches() { return frame_->touches; }
    static int touchCount() { return static_cast<int>(touches().size()); }
    static const Touch& touch(int index) { return touches()[static_cast<std::size_t>(index)]; }
    /// The back key (Escape, Android back) went down / up in this frame.
    static bool backKeyDown() { return frame_->backDown; }
    static bool backKeyUp() { return frame_->backUp; }

private:
    friend class Engine;
    static inline const InputFrame noInput_{};
    static inline const InputFrame* frame_ = &noInput_;  // the running engine's frame
};

}  // namespace platform

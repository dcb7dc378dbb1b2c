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

namespace detail {
inline const InputFrame noInput{};
/// The frame of the engine that runs (the Input facade reads it; the engine points it at its own).
inline const InputFrame* runningInput = &noInput;
}  // namespace detail

}  // namespace platform

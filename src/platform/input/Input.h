#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/InputFrame.h"

namespace platform {

/// What the player did in this frame. The backend (window or drive protocol) fills it before a
/// frame runs; behaviours read it through the static accessors (every pawn asks each frame).
class Input {
public:
    /// Touches of the current frame.
    static const std::vector<Touch>& touches() { return frame().touches; }
    static int touchCount() { return static_cast<int>(touches().size()); }
    static const Touch& touch(int index) { return touches()[static_cast<std::size_t>(index)]; }
    /// The back key (Escape, Android back) went down / up in this frame.
    static bool backKeyDown() { return frame().backDown; }
    static bool backKeyUp() { return frame().backUp; }
    /// The key went down in this frame (with Shift held, when `shift`).
    static bool keyDown(Key key, bool shift = false) {
        const auto& keys = frame().keysDown;
        return std::find(keys.begin(), keys.end(), KeyPress{key, shift}) != keys.end();
    }
    static bool keyUp(Key key) {
        const auto& keys = frame().keysUp;
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    /// Any of the game's keys went down in this frame.
    static bool anyKeyDown() { return !frame().keysDown.empty(); }

private:
    static const InputFrame& frame() { return *detail::runningInput; }
};

}  // namespace platform

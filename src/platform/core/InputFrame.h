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

/// The keys the game plays by besides the back key (Escape is the back key, below).
enum class Key { Space, Enter, Tab, Left, Right, Up, Down, One, Two, Three, Four, Five, Six };

/// A key that went down this frame; `shift` when Shift was held with it (Shift+Tab goes back).
struct KeyPress {
    Key key = Key::Space;
    bool shift = false;
    friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

/// The engine side of Input: raw events collected between frames.
struct InputFrame {
    std::vector<Touch> touches;
    bool backDown = false;
    bool backUp = false;
    std::vector<KeyPress> keysDown{};
    std::vector<Key> keysUp{};
};

namespace detail {
inline const InputFrame noInput{};
/// The frame of the engine that runs (the Input facade reads it; the engine points it at its own).
inline const InputFrame* runningInput = &noInput;
}  // namespace detail

}  // namespace platform

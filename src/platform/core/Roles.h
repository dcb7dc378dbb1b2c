#pragma once

#include "platform/core/Math.h"

namespace platform {

// What the frame asks of the components it drives. The core knows components only through these:
// the classes themselves (components/) implement them, and the engine lists every component by
// the roles it plays when it rebuilds its lists.

class Component;
class Engine;
struct DrawContext;  // render/DrawList.h: the draw pass hands one to each drawable

/// A component together with the role it plays, found once when the engine lists it.
template <class R>
struct Role {
    Component* component;
    R* role;
};

/// Which clock moves a timed thing: the scaled one holds at time scale 0, the unscaled one does not
/// (dialogs, the fade and menus keep moving while a match is paused).
enum class Clock { Scaled, Unscaled };

/// Something that moves with time on its own: the animation pass advances it, the fast clock asks
/// when its next event is due.
class Animated {
public:
    virtual ~Animated() = default;
    /// Moves on by `delta` seconds of its own clock, applies what it shows and fires events passed.
    virtual void advance(float delta) = 0;
    /// Seconds of its own clock until its next event or state change, or a large number.
    virtual double timeToNextEvent() const = 0;
    /// Whether what it shows changes as its clock moves on (a clip with tracks playing, not one
    /// held at its end): the window draws every frame while one does.
    virtual bool moving() const = 0;
    /// Asked of every live animator in every frame, so it is a plain read.
    Clock clock() const { return clock_; }
    void setClock(Clock clock) { clock_ = clock; }

protected:
    Clock clock_ = Clock::Scaled;
};

/// Something the draw pass shows.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(DrawContext& ctx) = 0;
};

/// An area of the world a tap can hit (the collider query).
class TapArea {
public:
    virtual ~TapArea() = default;
    /// Whether a world point lies inside.
    virtual bool contains(Vec2 world) const = 0;
};

/// Where the world is seen from: the first live one is the main camera.
class Viewpoint {
public:
    virtual ~Viewpoint() = default;
};

/// Something a press fires (a UI button).
class Pressable {
public:
    virtual ~Pressable() = default;
    /// Fires when it can; returns whether it did.
    virtual bool press() = 0;
};

/// Where a finished touch goes: the UI buttons under it, then the collider under it. The layer
/// that owns buttons and cameras (components/) installs it; without one, touches only reach
/// `Input`.
class TapRouter {
public:
    virtual ~TapRouter() = default;
    /// A touch that began at `beganAt` ended at `endedAt` (screen pixels).
    virtual void tapEnded(Engine& engine, Vec2 endedAt, Vec2 beganAt) = 0;
};

}  // namespace platform

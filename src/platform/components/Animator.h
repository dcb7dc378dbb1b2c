#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/Anim.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Roles.h"

namespace platform {

class SpriteRenderer;
class UiImage;
class UiText;

template <>
struct EnumTraits<Clock> {
    static constexpr std::pair<const char*, Clock> members[] = {{"scaled", Clock::Scaled},
                                                                {"unscaled", Clock::Unscaled}};
};

/// Plays the clips of a controller on its node and the nodes below it, and fires their events.
/// Switching it off freezes the animation where it is; switching it on goes on from there.
class Animator : public Component, public Animated {
public:
    /// How much faster than the clock the clips play; a scene or `set` beyond 0..kMaxSpeed is refused.
    static constexpr float kMaxSpeed = 100.0f;

    ControllerRef controller = nullptr;
    float speed = 1;
    /// Switched on again, it plays its entry state from the start instead of going on where it
    /// stopped: a dialog that pops in each time it opens.
    bool rewindOnEnable = false;
    // The scene field "updateMode" is the clock it plays on (Animated::clock): "unscaled" plays on
    // while the game is paused (time scale 0), as dialogs, the fade and menus do.

    Animator() = default;
    /// A copy (Engine::instantiate) carries the fields, not the place in a clip: it starts in the
    /// entry state and animates the nodes below itself.
    Animator(const Animator& other)
        : Component(other),
          Animated(other),
          controller(other.controller),
          speed(other.speed),
          rewindOnEnable(other.rewindOnEnable) {}
    Animator& operator=(const Animator&) = delete;

    static void describe(Describer<Animator>& d);
    void awake() override;
    void onEnable() override;

    /// Jumps to the trigger's state and plays its clip from the start.
    void setTrigger(const std::string& trigger);
    /// Replaces the controller and enters its entry state.
    void setController(ControllerRef c);
    /// Moves the clip on by `delta` seconds of its clock (times `speed`), applies it and fires
    /// events passed.
    void advance(float delta) override;
    /// Seconds of its clock until the next event or state change, or a large number.
    double timeToNextEvent() const override;
    bool moving() const override;
    /// Each clip event's method must exist on a behaviour of the node: checked when the scene is read.
    void checkBindings(const std::string& nodePath) const override;
    const std::string& stateName() const;
    float stateTime() const { return time_; }

private:
    void enter(const std::string& state);
    void apply(float t);
    /// Fires the events in (from, to]; false when one of them moved the animator to a state.
    bool fireEvents(const AnimClip& clip, float from, float to);
    const AnimState* state_ = nullptr;
    std::uint64_t entries_ = 0;  // states entered so far: tells when an event has moved us on
    float time_ = 0;
    float lastEventTime_ = -1;  // events at the clip's time 0 fire on the first step
    bool holding_ = false;      // a one-shot clip has ended with nowhere to go
    /// What each track of the playing clip writes to, found once when the state is entered.
    struct Target {
        NodeRef node;
        SpriteRenderer* sprite = nullptr;
        UiImage* image = nullptr;
        UiText* text = nullptr;
    };
    std::vector<Target> targets_;
    static void applyKey(const Target& target, AnimProperty p, const AnimKey& k);
};

}  // namespace platform

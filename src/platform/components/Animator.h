#pragma once

#include <string>
#include <vector>

#include "platform/anim/Anim.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

/// Plays the clips of a controller on its node and the nodes below it, and fires their events.
/// Switching it off freezes the animation where it is; switching it on goes on from there.
class Animator : public Component {
public:
    ControllerRef controller = nullptr;
    float speed = 1;

    static void describe(Describer<Animator>& d);
    void awake() override;

    /// Jumps to the trigger's state and plays its clip from the start.
    void setTrigger(const std::string& trigger);
    /// Replaces the controller and enters its entry state.
    void setController(ControllerRef c);
    /// Moves the clip on by `delta` scaled seconds, applies it and fires events passed.
    void advance(float delta);
    /// Scaled seconds until the next event or state change, or a large number.
    double timeToNextEvent() const;
    const std::string& stateName() const;
    float stateTime() const { return time_; }

private:
    void enter(const std::string& state);
    void apply(float t);
    void fireEvents(float from, float to);
    const AnimState* state_ = nullptr;
    float time_ = 0;
    float lastEventTime_ = -1;  // events at the clip's time 0 fire on the first step
    bool holding_ = false;      // a one-shot clip has ended with nowhere to go
    std::vector<NodeRef> targets_;
};

}  // namespace platform

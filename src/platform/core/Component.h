#pragma once

#include <coroutine>
#include <string>
#include <string_view>

#include "platform/core/Arg.h"
#include "platform/core/NodeRef.h"

namespace platform {

class Node;
struct ClassInfo;
class Routine;

/// Something attached to a node: an engine component (sprite, collider, ...) or a game behaviour.
/// The lifecycle hooks are called by the engine; see docs/architecture.md for the frame order.
class Component {
public:
    virtual ~Component() = default;

    Node* node() const { return node_; }
    const ClassInfo& classInfo() const { return *info_; }
    /// Null for a component made outside the registry.
    const ClassInfo* classInfoOrNull() const { return info_; }
    bool enabled() const { return enabled_; }
    /// Switches the component on or off; behaviours hear onEnable / onDisable when their node is
    /// active.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    /// Whether `start` has run: from the first frame in which the component was active and enabled.
    bool hasStarted() const { return started_; }

    /// When created (the node is active for the first time).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// Before the first every-frame step.
    virtual void start() {}
    /// Every frame, in scene order.
    virtual void update() {}
    /// A tap began and ended on this node's collider.
    virtual void onTapReleased() {}
    /// While the immediate-mode UI is drawn (only when a frame is rendered).
    virtual void onGui() {}
    /// The app went to the background (true) or came back (false).
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onDestroy() {}
    /// When its scene file is read, after every field is filled: a component that names methods
    /// (button presses, animation events) throws DataError for one that does not exist, so a bad
    /// file fails to load instead of failing when a player taps.
    virtual void checkBindings(const std::string& /*nodePath*/) const {}

    // --- helpers every behaviour uses ---
    /// Calls a registered method of this behaviour by name after `delay` seconds of scaled time:
    /// in the first frame whose clock is `delay` on from the frame of the call. Dies with the
    /// behaviour; skipped once its node is destroyed.
    void invoke(std::string_view method, float delay);
    /// The same, then every `repeat` seconds.
    void invokeRepeating(std::string_view method, float delay, float repeat);
    /// `invoke` on unscaled time: fires while the game is paused (time scale 0), as a dialog's or
    /// the fade's steps must.
    void invokeRealtime(std::string_view method, float delay);
    /// Runs a stepped routine owned by this behaviour.
    void startRoutine(Routine routine);
    /// Calls a registered method by name now; false when this class has no such method.
    bool callMethod(std::string_view method, const Arg& arg = {});

private:
    friend class Node;
    friend class Engine;
    friend struct NodeBuilder;
    Node* node_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable has been delivered and onDisable not yet
};

/// Behaviours are components written by the game.
using Behaviour = Component;

}  // namespace platform

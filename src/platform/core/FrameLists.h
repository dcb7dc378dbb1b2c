#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/NodeRef.h"
#include "platform/core/Roles.h"
#include "platform/core/Scheduler.h"

namespace platform {

class Component;
class Engine;
class Node;

/// The lists the frame walks, made from the engine's tree and kept in step with it: every node of
/// a name, the behaviours with an every-frame step, with onGui, that hear pauses, and the
/// components by the roles they play (core/Roles.h), each in scene order (depth-first over the
/// current scene's roots, then the kept nodes). The engine owns one and tells it of every change.
///
/// Any change marks the lists to be made again when next asked for, except the one change most
/// frames make: a subtree added, or one that goes, is put into or taken out of the lists in place
/// (a pawn's firework comes and goes some thirty times a match).
class FrameLists {
public:
    explicit FrameLists(const Engine& engine) : engine_(engine) {}
    FrameLists(const FrameLists&) = delete;
    FrameLists& operator=(const FrameLists&) = delete;

    /// The tree changed in a way the lists cannot follow in place: made again when next asked for.
    void markChanged() { dirty_ = true; }
    /// A subtree was added under a node or as a root.
    void noteAdded(Node* root);
    /// A subtree is going: it leaves the lists at once (they must not hold gone nodes).
    void noteGone(Node* root);
    /// A component was switched on or off: an animator among them changes which ones are live.
    void noteSwitched(Component& c);
    /// Brings the lists up to date with the tree; the frame calls it first.
    void refresh();

    /// The first node of that name, depth-first (an active one, or any), or null.
    Node* firstNamed(std::string_view name, bool activeOnly);
    /// The behaviours with an every-frame step, copied into a buffer kept between frames (so a
    /// frame allocates nothing): behaviours may add or destroy nodes during the walk.
    const std::vector<Component*>& updatersToWalk();
    const std::vector<Component*>& guis();
    const std::vector<Component*>& pausables();
    const std::vector<Role<TapArea>>& tapAreas();
    const std::vector<Role<Viewpoint>>& viewpoints();
    const std::vector<Role<Drawable>>& drawables();

    /// The animation pass: every live animator advances by its clock's delta.
    void advanceAnimators(float delta, float unscaledDelta);
    /// `due` lowered, on each clock, to the time until the next event of a live animator on it.
    Scheduler::Due nextAnimatorEvents(Scheduler::Due due);
    /// Whether a live animator moves the picture in the next frame: any, or with the scaled clock
    /// held (time scale 0) only one on unscaled time.
    bool anyAnimatorMoving(bool scaledClockRuns);

    /// On, on an active node, and not about to be destroyed: the frame's hot loops ask this often.
    static bool isLive(const Component* c) {
        return c->enabled() && c->node()->activeInHierarchy() && !c->node()->destroyPending();
    }

private:
    template <class F>
    void forEachList(F&& f);
    void rebuild();
    void listSubtree(Node* n, std::uint32_t& seq);
    void listNode(Node* n);
    bool listAddedSubtree();
    std::optional<std::uint32_t> placeBefore(const Node* added) const;
    void listLiveAnimators();
    const std::vector<Role<Animated>>& animatorsOfThisPass() const;
    void advanceEachLiveAnimator(std::size_t from, float delta, float unscaledDelta);

    const Engine& engine_;
    bool dirty_ = true;
    std::uint64_t listsMade_ = 0;  // rebuilds of the lists so far
    // The one subtree put into the lists in place since the last rebuild: its nodes have no place
    // numbers, so another subtree can be placed in place only once it has gone again (the handle
    // reads as empty then).
    NodeRef unnumberedSubtree_;
    // The one subtree added since the lists were last asked for, when that is the only change
    // (empty again if it went before they were).
    NodeRef addedSubtree_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    /// Every node of a name, in depth-first order; rebuilt with the lists (names stay as keys).
    std::unordered_map<std::string, std::vector<Node*>, NameHash, std::equal_to<>> byName_;
    std::vector<Component*> updaters_, guis_, pausables_;
    std::vector<Role<Animated>> animators_;
    std::vector<Role<TapArea>> tapAreas_;
    std::vector<Role<Viewpoint>> viewpoints_;
    std::vector<Role<Drawable>> drawables_;
    std::vector<Component*> updaterWalk_;
    // The animators' list as the animation pass found it, kept only when the lists are rebuilt
    // during the pass (a frame that builds nothing copies nothing).
    std::vector<Role<Animated>> animatorWalk_;
    bool animatorPassRunning_ = false, animatorsKeptForPass_ = false;
    // Most animators of the game scene sit on switched-off nodes (a pawn's blink, the dice of the
    // seats not in turn). The animation pass and the fast clock's search visit only those that
    // were live when last listed: positions in animators_, listed again once an animator has been
    // switched on or off (or the lists rebuilt) since.
    std::vector<std::size_t> liveAnimators_, liveAnimatorWalk_;
    std::uint64_t animatorSwitches_ = 1;  // animators switched on or off, and list rebuilds, so far
    std::uint64_t liveListedAt_ = 0;      // the count when liveAnimators_ was made
};

}  // namespace platform

#include "platform/core/FrameLists.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace platform {
namespace {

/// The roles one component plays (core/Roles.h); null for a role it does not play.
struct PlayedRoles {
    Animated* animated;
    Drawable* drawable;
    TapArea* tapArea;
    Viewpoint* viewpoint;
};

template <class R>
R* cast(R* (*roleCast)(Component*), Component& c) {
    return roleCast ? roleCast(&c) : nullptr;
}

PlayedRoles rolesOf(Component& c) {
    if (const ClassInfo* info = c.classInfoOrNull()) {
        const ClassInfo::Roles& r = info->roles;
        return {cast(r.animated, c), cast(r.drawable, c), cast(r.tapArea, c), cast(r.viewpoint, c)};
    }
    // Made outside the registry: its class is not known here, so its bases are searched.
    return {dynamic_cast<Animated*>(&c), dynamic_cast<Drawable*>(&c), dynamic_cast<TapArea*>(&c),
            dynamic_cast<Viewpoint*>(&c)};
}

template <class R>
void listAs(std::vector<Role<R>>& list, Component* c, R* role) {
    if (role) list.push_back({c, role});
}

Node* nodeOf(Node* n) { return n; }
Node* nodeOf(Component* c) { return c->node(); }
template <class R>
Node* nodeOf(const Role<R>& r) {
    return r.component->node();
}

}  // namespace

template <class F>
void FrameLists::forEachList(F&& f) {
    f(updaters_), f(guis_), f(pausables_), f(animators_), f(tapAreas_), f(viewpoints_), f(drawables_);
}

// ---------------------------------------------------------------- changes

void FrameLists::noteSwitched(Component& c) {
    const ClassInfo* info = c.classInfoOrNull();
    if (info ? info->roles.animated != nullptr : dynamic_cast<Animated*>(&c) != nullptr) ++animatorSwitches_;
}

void FrameLists::noteAdded(Node* root) {
    // Like any change of the tree, the new nodes join the lists when they are next asked for.
    if (dirty_ || addedSubtree_) return markChanged();
    addedSubtree_ = root->ref();
}

void FrameLists::noteGone(Node* root) {
    // During the animation pass, whose walk holds positions in the list, the lists are made again
    // when next asked for instead.
    if (dirty_ || animatorPassRunning_) return markChanged();
    const detail::ListPlace& top = root->listed_;
    const bool numbered = top.listedIn == listsMade_;
    const auto below = [root, &top, numbered, made = listsMade_](const Node* n) {
        if (n->listed_.listedIn == made) return numbered && n->listed_.seq >= top.seq && n->listed_.seq <= top.seqLast;
        for (; n; n = n->parent())
            if (n == root) return true;
        return false;
    };
    forEachList([&](auto& list) { std::erase_if(list, [&](const auto& e) { return below(nodeOf(e)); }); });
    forEachInSubtree(root, [](Node* n) {
        if (n->listed_.nameEntry) std::erase(*n->listed_.nameEntry, n);
    });
    ++animatorSwitches_;
}

// ---------------------------------------------------------------- making the lists

void FrameLists::refresh() {
    if (!dirty_ && !addedSubtree_) return;
    ++animatorSwitches_;  // the positions in the live animators' list change with the list
    // The animation pass goes on over the list it started with: that one is kept aside (once).
    if (animatorPassRunning_ && !animatorsKeptForPass_) {
        animatorWalk_.swap(animators_);
        animatorsKeptForPass_ = true;
    }
    if (!dirty_ && listAddedSubtree()) return;
    rebuild();
}

void FrameLists::rebuild() {
    dirty_ = false;
    addedSubtree_ = {};
    forEachList([](auto& list) { list.clear(); });
    for (auto& [_, nodes] : byName_) nodes.clear();
    ++listsMade_;
    unnumberedSubtree_ = {};
    std::uint32_t seq = 0;
    for (Node* r : engine_.roots()) listSubtree(r, seq);
}

void FrameLists::listSubtree(Node* n, std::uint32_t& seq) {
    n->listed_.listedIn = listsMade_;
    n->listed_.seq = ++seq;
    listNode(n);
    for (std::size_t i = 0; i < n->childCount(); ++i) listSubtree(n->child(i), seq);
    n->listed_.seqLast = seq;
}

void FrameLists::listNode(Node* n) {
    // Entries are never erased (names stay as keys), so a node's entry stays valid.
    std::vector<Node*>*& entry = n->listed_.nameEntry;
    if (!entry) entry = &byName_.try_emplace(n->name()).first->second;
    entry->push_back(n);
    for (const auto& c : n->components()) {
        Component* comp = c.get();
        const ClassInfo* info = comp->classInfoOrNull();
        if (info && info->hasUpdate) updaters_.push_back(comp);
        if (info && info->hasGui) guis_.push_back(comp);
        const PlayedRoles roles = rolesOf(*comp);
        listAs(animators_, comp, roles.animated);
        listAs(tapAreas_, comp, roles.tapArea);
        listAs(viewpoints_, comp, roles.viewpoint);
        listAs(drawables_, comp, roles.drawable);
        if (info && info->create && !roles.drawable) pausables_.push_back(comp);
    }
}

std::optional<std::uint32_t> FrameLists::placeBefore(const Node* added) const {
    const auto listed = [this](const Node* n) { return n->listed_.listedIn == listsMade_; };
    const Node* parent = added->parent();
    const auto& siblings = parent ? parent->children() : added->scene()->roots();
    if (siblings.size() >= 2) {  // it went after the others: after the last node below the one before
        const Node* before = siblings[siblings.size() - 2].get();
        return listed(before) ? std::optional(before->listed_.seqLast) : std::nullopt;
    }
    if (parent) return listed(parent) ? std::optional(parent->listed_.seq) : std::nullopt;
    // The first root of its scene: the kept scene's roots come after the current one's.
    const Scene* current = engine_.currentScene();
    if (added->scene() == current || !current || current->roots().empty()) return 0;
    const Node* last = current->roots().back().get();
    return listed(last) ? std::optional(last->listed_.seqLast) : std::nullopt;
}

bool FrameLists::listAddedSubtree() {
    Node* root = std::exchange(addedSubtree_, {}).get();
    // Another subtree placed in place since the last listing has no place numbers to go by.
    const std::optional<std::uint32_t> place = unnumberedSubtree_ ? std::nullopt : placeBefore(root);
    if (!place) return false;
    // Every list is in depth-first order: the new entries, appended, move to just after the last
    // entry of a node at or before the place before the new subtree. Nodes without a place
    // number (the new ones) count as standing there.
    const std::uint32_t after = *place;
    const std::uint64_t made = listsMade_;
    const auto placeOf = [after, made](const Node* n) {
        return n->listed_.listedIn == made ? n->listed_.seq : after;
    };
    const auto movedIntoPlace = [&](auto& list, std::size_t oldSize) {
        const auto end = list.begin() + static_cast<std::ptrdiff_t>(oldSize);
        const auto at = std::partition_point(list.begin(), end, [&](const auto& e) { return placeOf(nodeOf(e)) <= after; });
        std::rotate(at, end, list.end());
    };
    std::size_t sizes[7], k = 0;
    forEachList([&](auto& list) { sizes[k++] = list.size(); });
    forEachInSubtree(root, [&](Node* n) {
        listNode(n);
        std::vector<Node*>& named = *n->listed_.nameEntry;
        movedIntoPlace(named, named.size() - 1);
    });
    k = 0;
    forEachList([&](auto& list) { movedIntoPlace(list, sizes[k++]); });
    unnumberedSubtree_ = root->ref();
    return true;
}

// ---------------------------------------------------------------- what the frame reads

Node* FrameLists::firstNamed(std::string_view name, bool activeOnly) {
    // Behaviours look their partners up by name many times a turn: the index of names holds
    // every node of a name in depth-first order (empty when no node of that name is left).
    refresh();
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    if (!activeOnly) return it->second.empty() ? nullptr : it->second.front();
    for (Node* n : it->second)
        if (n->activeInHierarchy()) return n;
    return nullptr;
}

const std::vector<Component*>& FrameLists::updatersToWalk() {
    updaterWalk_.assign(updaters_.begin(), updaters_.end());
    return updaterWalk_;
}

const std::vector<Component*>& FrameLists::guis() {
    refresh();
    return guis_;
}

const std::vector<Component*>& FrameLists::pausables() {
    refresh();
    return pausables_;
}

const std::vector<Role<TapArea>>& FrameLists::tapAreas() {
    refresh();
    return tapAreas_;
}

const std::vector<Role<Viewpoint>>& FrameLists::viewpoints() {
    refresh();
    return viewpoints_;
}

const std::vector<Role<Drawable>>& FrameLists::drawables() {
    refresh();
    return drawables_;
}

// ---------------------------------------------------------------- the animators

void FrameLists::listLiveAnimators() {
    if (liveListedAt_ == animatorSwitches_) return;
    liveListedAt_ = animatorSwitches_;
    liveAnimators_.clear();
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (isLive(animators_[i].component)) liveAnimators_.push_back(i);
}

namespace {

void advanceOne(const Role<Animated>& a, float delta, float unscaledDelta) {
    a.role->advance(a.role->clock() == Clock::Unscaled ? unscaledDelta : delta);
}

}  // namespace

const std::vector<Role<Animated>>& FrameLists::animatorsOfThisPass() const {
    return animatorsKeptForPass_ ? animatorWalk_ : animators_;
}

void FrameLists::advanceAnimators(float delta, float unscaledDelta) {
    listLiveAnimators();
    liveAnimatorWalk_.assign(liveAnimators_.begin(), liveAnimators_.end());
    struct PassRunning {
        FrameLists& lists;
        explicit PassRunning(FrameLists& l) : lists(l) { lists.animatorPassRunning_ = true; }
        ~PassRunning() { lists.animatorPassRunning_ = lists.animatorsKeptForPass_ = false; }
    } const running(*this);
    const std::uint64_t switches = animatorSwitches_;
    for (std::size_t i : liveAnimatorWalk_) {
        const Role<Animated>& a = animatorsOfThisPass()[i];
        if (isLive(a.component)) advanceOne(a, delta, unscaledDelta);
        // An event has switched an animator on or off: the later ones are asked one by one, so
        // one switched on further down the list still moves in this frame.
        if (animatorSwitches_ != switches) return advanceEachLiveAnimator(i + 1, delta, unscaledDelta);
    }
}

void FrameLists::advanceEachLiveAnimator(std::size_t from, float delta, float unscaledDelta) {
    for (std::size_t i = from; i < animatorsOfThisPass().size(); ++i) {
        const Role<Animated>& a = animatorsOfThisPass()[i];
        if (isLive(a.component)) advanceOne(a, delta, unscaledDelta);
    }
}

Scheduler::Due FrameLists::nextAnimatorEvents(Scheduler::Due due) {
    double scaled = due.scaled, unscaled = due.unscaled;
    refresh();
    listLiveAnimators();
    for (std::size_t i : liveAnimators_) {
        const Role<Animated>& a = animators_[i];
        if (!isLive(a.component)) continue;
        double& next = a.role->clock() == Clock::Unscaled ? unscaled : scaled;
        next = std::min(next, a.role->timeToNextEvent());
    }
    return {scaled, unscaled};
}

bool FrameLists::anyAnimatorMoving(bool scaledClockRuns) {
    refresh();
    listLiveAnimators();
    for (std::size_t i : liveAnimators_) {
        const Role<Animated>& a = animators_[i];
        if (!isLive(a.component) || !a.role->moving()) continue;
        if (scaledClockRuns || a.role->clock() == Clock::Unscaled) return true;
    }
    return false;
}

}  // namespace platform

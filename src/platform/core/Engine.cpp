#include "platform/core/Engine.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/AudioOut.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/RecordingServices.h"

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

/// Marks a stretch in which behaviours are called (a frame, a scene's creation or end), putting
/// back the mark before it on the way out.
class CallingBehaviours {
public:
    explicit CallingBehaviours(bool& calling) : calling_(calling), before_(calling) { calling_ = true; }
    ~CallingBehaviours() { calling_ = before_; }
    CallingBehaviours(const CallingBehaviours&) = delete;
    CallingBehaviours& operator=(const CallingBehaviours&) = delete;

private:
    bool& calling_;
    bool before_;
};

}  // namespace

Engine::Engine(Options options)
    : options_(std::move(options)),
      assets_(std::make_unique<Assets>(options_.assetRoots)),
      prefs_(std::make_unique<PrefStore>(options_.prefsDir, options_.prefsReadOnly ? PrefStore::Access::ReadOnly
                                                                                    : PrefStore::Access::ReadWrite)),
      silentAudio_(std::make_unique<SilentAudio>()),
      audio_(silentAudio_.get()),
      recorded_(std::make_unique<RecordingServices>(*this)),
      services_(recorded_.get()),
      kept_(std::make_unique<Scene>(-1, "kept")),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight) {
    running_ = this;
    detail::runningInput = &input_;
    loader_ = std::make_unique<SceneLoader>(*this, options_.sceneDir);
}

Engine::~Engine() {
    // Behaviours hear their scene end before the engine's services go away.
    const CallingBehaviours calling(callingBehaviours_);
    for (Node* root : roots()) destroyNow(root);
    // The ads SDK's thread posts to this engine: it ends before the engine's queue does.
    services_ = nullptr;
    recorded_.reset();
    if (running_ == this) running_ = nullptr;
    if (detail::runningInput == &input_) detail::runningInput = &detail::noInput;
}


// ---------------------------------------------------------------- scenes

int Engine::currentSceneIndex() const { return current_ ? current_->index() : -1; }
bool Engine::hasScene(int index) const { return loader_->has(index); }
std::vector<int> Engine::sceneIndices() const { return loader_->indices(); }

void Engine::loadScene(int index) {
    if (!callingBehaviours_) return replaceCurrentScene(index);
    // Called by a behaviour: tearing the scene down now would free nodes under the caller. Check
    // the file now, switch between frames.
    try {
        loader_->prepare(index);
    } catch (const DataError& e) {
        noteSceneError(e);
        throw;
    }
    pendingLoad_ = index;
}

void Engine::replaceCurrentScene(int index) {
    auto copy = loader_->instantiate(index);  // throws before anything is torn down
    const CallingBehaviours calling(callingBehaviours_);
    markStructureChanged();  // the lists are made again for the new screen, not taken apart first
    if (current_)
        while (!current_->roots_.empty()) destroyNow(current_->roots_.back().get());
    current_ = std::make_unique<Scene>(index, copy.name);
    expectedScene_ = -1;
    // Every screen starts with its clock running, however the last one was left: a match left
    // while paused must not freeze the menu, nor the fade that leads on from it.
    timeScale_ = 1;
    std::vector<NodeRef> fresh;
    for (std::size_t i = 0; i < copy.roots.size(); ++i) {
        Node* root = copy.roots[i].get();
        root->setSceneRecursive(current_.get());
        current_->roots_.push_back(std::move(copy.roots[i]));
        if (copy.keep[i]) keep(root);
        fresh.push_back(root->ref());
    }
    markStructureChanged();
    // Every node exists before any behaviour hears of its creation. A behaviour that keeps its
    // node in awake moves a root while this runs, so walk a list of our own.
    for (const NodeRef& root : fresh)
        if (Node* n = root.get()) n->propagateActive(true);
}

void Engine::requestSceneLoad(int index) { pendingLoad_ = index; }

void Engine::noteSceneError(const DataError& error) {
    if (!sceneError_) sceneError_ = error;
}

std::optional<DataError> Engine::takeSceneError() { return std::exchange(sceneError_, std::nullopt); }

void Engine::expectScene(int index) { expectedScene_ = loader_->has(index) ? index : -1; }

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int index) {
    pendingAsync_ = std::make_shared<AsyncLoad>();
    pendingAsync_->sceneIndex = index;
    pendingLoad_ = index;
    return pendingAsync_;
}

void Engine::performPendingLoad() {
    if (pendingLoad_ < 0) return;
    const int index = std::exchange(pendingLoad_, -1);
    try {
        replaceCurrentScene(index);
    } catch (const DataError& e) {
        Log::line(std::string("Scene load failed: ") + e.what());
        noteSceneError(e);
    }
    if (pendingAsync_) std::exchange(pendingAsync_, nullptr)->isDone = true;
}

void Engine::keep(Node* node) {
    if (!node) return;
    while (node->parent()) node = node->parent();
    if (node->scene_ == kept_.get()) return;
    auto& from = node->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [node](const auto& r) { return r.get() == node; });
    if (it == from.end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    from.erase(it);
    owned->setSceneRecursive(kept_.get());
    kept_->roots_.push_back(std::move(owned));
    markStructureChanged();
}

// ---------------------------------------------------------------- nodes

std::vector<Node*> Engine::roots() const {
    std::vector<Node*> out;
    if (current_)
        for (const auto& r : current_->roots_) out.push_back(r.get());
    for (const auto& r : kept_->roots_) out.push_back(r.get());
    return out;
}

Node* Engine::createNode(std::string name, Node* parent) {
    return adopt(std::make_unique<Node>(*this, std::move(name)), parent);
}

Node* Engine::instantiate(const Node& original, Node* parent) {
    return adopt(SceneLoader::copyTree(original, *this), parent);
}

Node* Engine::adopt(std::unique_ptr<Node> node, Node* parent) {
    Node* raw = node.get();
    Scene* scene = parent ? parent->scene_ : (current_ ? current_.get() : kept_.get());
    raw->setSceneRecursive(scene);
    raw->parent_ = parent;
    if (parent && parent->destroyPending_) raw->markDestroyPending();
    (parent ? parent->children_ : scene->roots_).push_back(std::move(node));
    noteAddedSubtree(raw);
    raw->propagateActive(parent ? parent->activeInHierarchy() : true);
    return raw;
}

void Engine::destroy(Node* node, float delay) {
    if (!node) return;
    if (delay > 0) return scheduler_.destroyLater(node->ref(), delay);
    if (node->destroyPending_) return;
    node->markDestroyPending();
    destroyQueue_.push_back(node->ref());
}

void Engine::destroyNow(Node* node) {
    node->destroyPending_ = true;
    node->propagateActive(false);
    forEachInSubtree(node, [](Node* n) {
        for (const auto& c : n->components_)
            if (c->awoken_) c->onDestroy();
    });
    // Only now: an onDestroy may still have started a delayed call on another behaviour of the subtree.
    forEachInSubtree(node, [this](Node* n) {
        for (const auto& c : n->components_) {
            scheduler_.forget(c.get());
            std::replace(startQueue_.begin(), startQueue_.end(), c.get(), static_cast<Component*>(nullptr));
        }
    });
    auto& siblings = node->parent_ ? node->parent_->children_ : node->scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& n) { return n.get() == node; });
    std::erase(startQueue_, nullptr);  // loads without frames between them must not pile up
    unlistSubtree(node);
    std::unique_ptr<Node> owned;
    if (it != siblings.end()) {
        owned = std::move(*it);
        siblings.erase(it);
    }
}

void Engine::flushDestroyed() {
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& ref : queue)
            if (Node* n = ref.get()) destroyNow(n);
    }
}

Node* Engine::find(std::string_view name) const {
    // Behaviours look their partners up by name many times a turn: the index of names, kept with
    // the other lists, holds every node of a name in depth-first order.
    const_cast<Engine*>(this)->refreshLists();
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (Node* n : it->second)  // empty when no node of that name is left
        if (n->activeInHierarchy()) return n;
    return nullptr;
}

Node* Engine::findAny(std::string_view name) const {
    const_cast<Engine*>(this)->refreshLists();
    auto it = byName_.find(name);
    return it == byName_.end() || it->second.empty() ? nullptr : it->second.front();
}

Node* Engine::resolvePath(std::string_view path) const { return resolveNodePath(roots(), path); }

// ---------------------------------------------------------------- lifecycle

void Engine::noteIfAnimator(Component& c) {
    if (rolesOf(c).animated) ++animatorSwitches_;
}

void Engine::componentActivated(Component* c) {
    noteIfAnimator(*c);
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    if (c->enabled_ && !c->enabledNotified_ && c->node_->activeInHierarchy()) {
        c->enabledNotified_ = true;
        c->onEnable();
        if (!c->started_) startQueue_.push_back(c);
    }
}

void Engine::componentDeactivated(Component* c) {
    noteIfAnimator(*c);
    if (!c->enabledNotified_) return;
    c->enabledNotified_ = false;
    c->onDisable();
}

template <class F>
void Engine::forEachList(F&& f) {
    f(updaters_), f(guis_), f(pausables_), f(animators_), f(tapAreas_), f(viewpoints_), f(drawables_);
}

namespace {

Node* nodeOf(Node* n) { return n; }
Node* nodeOf(Component* c) { return c->node(); }
template <class R>
Node* nodeOf(const Role<R>& r) {
    return r.component->node();
}

}  // namespace

void Engine::refreshLists() {
    if (!structureDirty_ && !addedSubtree_) return;
    ++animatorSwitches_;  // the positions in the live animators' list change with the list
    // The animation pass goes on over the list it started with: that one is kept aside (once).
    if (animatorPassRunning_ && !animatorsKeptForPass_) {
        animatorWalk_.swap(animators_);
        animatorsKeptForPass_ = true;
    }
    if (!structureDirty_ && listAddedSubtree()) return;
    structureDirty_ = false;
    addedSubtree_ = {};
    forEachList([](auto& list) { list.clear(); });
    for (auto& [_, nodes] : byName_) nodes.clear();
    ++listsMade_;
    unnumberedSubtree_ = {};
    std::uint32_t seq = 0;
    for (Node* r : roots()) listSubtree(r, seq);
}

void Engine::listSubtree(Node* n, std::uint32_t& seq) {
    n->listedIn_ = listsMade_;
    n->listSeq_ = ++seq;
    listNode(n);
    for (std::size_t i = 0; i < n->childCount(); ++i) listSubtree(n->child(i), seq);
    n->listSeqLast_ = seq;
}

void Engine::listNode(Node* n) {
    // Entries are never erased (names stay as keys), so a node's entry stays valid.
    if (!n->nameIndexEntry_) n->nameIndexEntry_ = &byName_.try_emplace(n->name()).first->second;
    n->nameIndexEntry_->push_back(n);
    for (const auto& c : n->components_) {
        Component* comp = c.get();
        if (comp->info_ && comp->info_->hasUpdate) updaters_.push_back(comp);
        if (comp->info_ && comp->info_->hasGui) guis_.push_back(comp);
        const PlayedRoles roles = rolesOf(*comp);
        listAs(animators_, comp, roles.animated);
        listAs(tapAreas_, comp, roles.tapArea);
        listAs(viewpoints_, comp, roles.viewpoint);
        listAs(drawables_, comp, roles.drawable);
        if (comp->info_ && comp->info_->create && !roles.drawable) pausables_.push_back(comp);
    }
}

std::optional<std::uint32_t> Engine::placeBefore(const Node* added) const {
    const auto listed = [this](const Node* n) { return n->listedIn_ == listsMade_; };
    const auto& siblings = added->parent_ ? added->parent_->children_ : added->scene_->roots_;
    if (siblings.size() >= 2) {  // it went after the others: after the last node below the one before
        const Node* before = siblings[siblings.size() - 2].get();
        return listed(before) ? std::optional(before->listSeqLast_) : std::nullopt;
    }
    if (added->parent_) return listed(added->parent_) ? std::optional(added->parent_->listSeq_) : std::nullopt;
    // The first root of its scene: the kept scene's roots come after the current one's.
    if (added->scene_ == current_.get() || !current_ || current_->roots_.empty()) return 0;
    const Node* last = current_->roots_.back().get();
    return listed(last) ? std::optional(last->listSeqLast_) : std::nullopt;
}

void Engine::noteAddedSubtree(Node* root) {
    // Like any change of the tree, the new nodes join the lists when they are next asked for.
    if (structureDirty_ || addedSubtree_) return markStructureChanged();
    addedSubtree_ = root->ref();
}

bool Engine::listAddedSubtree() {
    Node* root = std::exchange(addedSubtree_, {}).get();
    // Another subtree placed in place since the last listing has no place numbers to go by.
    const std::optional<std::uint32_t> place = unnumberedSubtree_ ? std::nullopt : placeBefore(root);
    if (!place) return false;
    // Every list is in depth-first order: the new entries, appended, move to just after the last
    // entry of a node at or before the place before the new subtree. Nodes without a place
    // number (the new ones) count as standing there.
    const std::uint32_t after = *place;
    const std::uint64_t made = listsMade_;
    const auto placeOf = [after, made](const Node* n) { return n->listedIn_ == made ? n->listSeq_ : after; };
    const auto movedIntoPlace = [&](auto& list, std::size_t oldSize) {
        const auto end = list.begin() + static_cast<std::ptrdiff_t>(oldSize);
        const auto at = std::partition_point(list.begin(), end, [&](const auto& e) { return placeOf(nodeOf(e)) <= after; });
        std::rotate(at, end, list.end());
    };
    std::size_t sizes[7], k = 0;
    forEachList([&](auto& list) { sizes[k++] = list.size(); });
    forEachInSubtree(root, [&](Node* n) {
        listNode(n);
        movedIntoPlace(*n->nameIndexEntry_, n->nameIndexEntry_->size() - 1);
    });
    k = 0;
    forEachList([&](auto& list) { movedIntoPlace(list, sizes[k++]); });
    unnumberedSubtree_ = root->ref();
    return true;
}

void Engine::unlistSubtree(Node* root) {
    // Gone nodes leave the lists at once (the lists must not hold them); during the animation
    // pass, whose walk holds positions in the list, the lists are made again when next asked for.
    if (structureDirty_ || animatorPassRunning_) return markStructureChanged();
    const bool numbered = root->listedIn_ == listsMade_;
    const auto below = [root, numbered, made = listsMade_](const Node* n) {
        if (n->listedIn_ == made) return numbered && n->listSeq_ >= root->listSeq_ && n->listSeq_ <= root->listSeqLast_;
        for (; n; n = n->parent())
            if (n == root) return true;
        return false;
    };
    forEachList([&](auto& list) { std::erase_if(list, [&](const auto& e) { return below(nodeOf(e)); }); });
    forEachInSubtree(root, [](Node* n) {
        if (n->nameIndexEntry_) std::erase(*n->nameIndexEntry_, n);
    });
    ++animatorSwitches_;
}

// ---------------------------------------------------------------- the frame

void Engine::reportAppPaused(bool paused) { pauseReports_.push_back(paused); }
void Engine::reportAppQuit() { prefs_->save(); }

void Engine::restartClocks() {
    scheduler_.restartClocks();
    unscaledTime_ = 0;
}

void Engine::setTimeScale(float s) {
    if (!(s >= 0 && s <= Time::kMaxTimeScale)) throw outOfRange("time.scale", 0.0f, Time::kMaxTimeScale, s);
    timeScale_ = s;
}

namespace {

// A frame after a stall (a debugger, a dragged window, a suspended process) moves the game on by at
// most maxFrameStep, as engines do: one huge step would let everything jump at once.
float clampedFrameStep(float unscaledDelta, float maxFrameStep) {
    return unscaledDelta > 0 ? std::min(unscaledDelta, maxFrameStep) : 0.0f;  // NaN reads as 0
}

}  // namespace

void Engine::step(float unscaledDelta) {
    const CallingBehaviours calling(callingBehaviours_);
    performPendingLoad();  // 0. the scene switch asked for during the frame before
    ++frame_;              // 1. the clock: the one place time scale applies
    unscaledDelta_ = clampedFrameStep(unscaledDelta, options_.maxFrameStep);
    unscaledTime_ += unscaledDelta_;
    delta_ = unscaledDelta_ * timeScale_;
    scheduler_.beginFrame(delta_, unscaledDelta_, frame_);
    refreshLists();

    deliverInput();            // 2. platform events
    runStarts();               // 3. first frames
    runUpdates();              // 4. every frame
    scheduler_.runDue();       // 5. delayed calls, then routines
    advanceAnimators();        // 6. animation
    runPosted();               // 7. work from other threads
    services_->advanceTo(unscaledTime_);  // what the services' own clocks reach is for the next frame
    flushDestroyed();          // 8. deferred destruction
    // The backend draws between steps (buildDrawList): after the destruction, before the switch.
}

namespace {

bool holdsNothing(const InputFrame& f) {
    return f.touches.empty() && !f.backDown && !f.backUp && f.keysDown.empty() && f.keysUp.empty();
}

}  // namespace

void Engine::deliverInput() {
    detail::runningInput = &input_;  // the engine that runs a frame is the one behaviours read
    // Most frames (all of a simulated match) bring nothing: they move and clear nothing either.
    if (holdsNothing(input_) && holdsNothing(nextInput_) && tapsOnBehalf_.empty() && tapsOnBehalfEnding_.empty() &&
        pauseReports_.empty())
        return;
    input_ = std::move(nextInput_);
    nextInput_ = {};
    addTapsOnBehalf();
    for (bool paused : std::exchange(pauseReports_, {})) {
        refreshLists();
        for (Component* c : std::vector<Component*>(pausables_))
            if (c->isActiveAndEnabled()) c->onAppPause(paused);
        if (paused) prefs_->save();
    }
    for (const Touch& t : input_.touches) {
        if (t.phase == TouchPhase::Began) touchStarts_[t.fingerId] = t.position;
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        auto start = touchStarts_.find(t.fingerId);
        const Vec2 beganAt = start != touchStarts_.end() ? start->second : t.position;
        if (start != touchStarts_.end()) touchStarts_.erase(start);
        if (t.phase == TouchPhase::Canceled) continue;
        if (tapRouter_) tapRouter_->tapEnded(*this, t.position, beganAt);
    }
}

void Engine::addTapsOnBehalf() {
    for (Vec2 at : std::exchange(tapsOnBehalfEnding_, {}))
        input_.touches.push_back({kFingerOnBehalf, TouchPhase::Ended, at});
    for (Vec2 at : tapsOnBehalf_) input_.touches.push_back({kFingerOnBehalf, TouchPhase::Began, at});
    tapsOnBehalfEnding_ = std::exchange(tapsOnBehalf_, {});
}

bool Engine::pressButton(Node* node) {
    const CallingBehaviours calling(callingBehaviours_);
    if (!node) return false;
    for (const auto& c : node->components())
        if (auto* pressable = dynamic_cast<Pressable*>(c.get())) return pressable->press();
    return false;
}

void Engine::runStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    std::erase_if(startQueue_, [](Component* c) { return !c || c->started_ || !c->enabledNotified_; });
}

// Under a node destroyed in this frame counts as gone: the mark covers the whole subtree
// (a few pointer steps), so the children of a destroyed node stop with it.
bool Engine::isLive(const Component* c) {
    return c->enabled_ && c->node_->activeInHierarchy_ && !c->node_->destroyPending();
}

// Both walk a copy of their list (in a buffer kept between frames, so a frame allocates nothing):
// behaviours may add or destroy nodes, or ask the collider query, in the middle of the walk.
void Engine::runUpdates() {
    updaterWalk_.assign(updaters_.begin(), updaters_.end());
    for (Component* c : updaterWalk_)
        if (c->started_ && isLive(c)) c->update();
}

void Engine::listLiveAnimators() {
    if (liveListedAt_ == animatorSwitches_) return;
    liveListedAt_ = animatorSwitches_;
    liveAnimators_.clear();
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (isLive(animators_[i].component)) liveAnimators_.push_back(i);
}

void Engine::advanceOne(const Role<Animated>& a) const {
    a.role->advance(a.role->clock() == Clock::Unscaled ? unscaledDelta_ : delta_);
}

const std::vector<Role<Animated>>& Engine::animatorsOfThisPass() const {
    return animatorsKeptForPass_ ? animatorWalk_ : animators_;
}

void Engine::advanceAnimators() {
    listLiveAnimators();
    liveAnimatorWalk_.assign(liveAnimators_.begin(), liveAnimators_.end());
    struct PassRunning {
        Engine& e;
        explicit PassRunning(Engine& engine) : e(engine) { e.animatorPassRunning_ = true; }
        ~PassRunning() { e.animatorPassRunning_ = e.animatorsKeptForPass_ = false; }
    } const running(*this);
    const std::uint64_t switches = animatorSwitches_;
    for (std::size_t i : liveAnimatorWalk_) {
        const Role<Animated>& a = animatorsOfThisPass()[i];
        if (isLive(a.component)) advanceOne(a);
        // An event has switched an animator on or off: the later ones are asked one by one, so
        // one switched on further down the list still moves in this frame.
        if (animatorSwitches_ != switches) return advanceEachLiveAnimator(i + 1);
    }
}

void Engine::advanceEachLiveAnimator(std::size_t from) {
    for (std::size_t i = from; i < animatorsOfThisPass().size(); ++i) {
        const Role<Animated>& a = animatorsOfThisPass()[i];
        if (isLive(a.component)) advanceOne(a);
    }
}

void Engine::post(std::function<void()> work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
    anyPosted_.store(true, std::memory_order_release);
}

void Engine::runPosted() {
    if (!anyPosted_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postedMutex_);
        work.swap(posted_);
        anyPosted_.store(false, std::memory_order_relaxed);
    }
    for (auto& w : work) w();
}

double Engine::timeToNextEvent() const {
    const Scheduler::Due due = scheduler_.timeToNextDue();
    double scaled = due.scaled, unscaled = due.unscaled;
    auto* self = const_cast<Engine*>(this);
    self->refreshLists();
    self->listLiveAnimators();
    for (std::size_t i : liveAnimators_) {
        const Role<Animated>& a = animators_[i];
        if (!isLive(a.component)) continue;
        double& next = a.role->clock() == Clock::Unscaled ? unscaled : scaled;
        next = std::min(next, a.role->timeToNextEvent());
    }
    // Scaled seconds last 1 / timeScale unscaled ones, and forever at time scale 0.
    return timeScale_ > 0 ? std::min(unscaled, scaled / timeScale_) : unscaled;
}

// ---------------------------------------------------------------- queries and services

Component* Engine::overlapPoint(Vec2 world) const {
    const_cast<Engine*>(this)->refreshLists();
    Component* hit = nullptr;
    for (const auto& area : tapAreas_)
        if (area.component->isActiveAndEnabled() && area.role->contains(world)) hit = area.component;
    return hit;
}

Component* Engine::mainViewpoint() const {
    const_cast<Engine*>(this)->refreshLists();
    for (const auto& v : viewpoints_)
        if (v.component->isActiveAndEnabled()) return v.component;
    return nullptr;
}

void Engine::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Engine::setServices(Services* services) { services_ = services ? services : recorded_.get(); }

const std::vector<Role<Drawable>>& Engine::drawables() {
    refreshLists();
    return drawables_;
}

void Engine::runGui() {
    refreshLists();
    const CallingBehaviours calling(callingBehaviours_);
    for (Component* c : std::vector<Component*>(guis_))
        if (c->isActiveAndEnabled()) c->onGui();
}

// ---------------------------------------------------------------- static facades


float Time::deltaTime() { return Engine::current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
float Time::timeScale() { return Engine::current().timeScale(); }
void Time::setTimeScale(float scale) { Engine::current().setTimeScale(scale); }
double Time::time() { return Engine::current().time(); }
double Time::unscaledTime() { return Engine::current().unscaledTime(); }
std::int64_t Time::frameCount() { return Engine::current().frameCount(); }

int Application::targetFrameRate() { return Engine::current().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { Engine::current().targetFrameRate = fps; }
int Application::sleepTimeout() { return Engine::current().sleepTimeout; }
void Application::setSleepTimeout(int value) { Engine::current().sleepTimeout = value; }
void Application::openUrl(const std::string& url) { Engine::current().services().system().openUrl(url); }
void Application::quit() { Engine::current().services().system().quit(); }

}  // namespace platform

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
    lists_.noteAdded(raw);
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
    lists_.noteGone(node);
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

Node* Engine::find(std::string_view name) const { return lists_.firstNamed(name, true); }
Node* Engine::findAny(std::string_view name) const { return lists_.firstNamed(name, false); }

Node* Engine::resolvePath(std::string_view path) const { return resolveNodePath(roots(), path); }

// ---------------------------------------------------------------- lifecycle

void Engine::componentActivated(Component* c) {
    lists_.noteSwitched(*c);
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
    lists_.noteSwitched(*c);
    if (!c->enabledNotified_) return;
    c->enabledNotified_ = false;
    c->onDisable();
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
    lists_.refresh();

    deliverInput();            // 2. platform events
    runStarts();               // 3. first frames
    runUpdates();              // 4. every frame
    scheduler_.runDue();       // 5. delayed calls, then routines
    lists_.advanceAnimators(delta_, unscaledDelta_);  // 6. animation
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
        for (Component* c : std::vector<Component*>(lists_.pausables()))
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

// A behaviour under a node destroyed in this frame counts as gone: the mark covers the whole
// subtree, so the children of a destroyed node stop with it.
void Engine::runUpdates() {
    for (Component* c : lists_.updatersToWalk())
        if (c->started_ && FrameLists::isLive(c)) c->update();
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
    const auto [scaled, unscaled] = lists_.nextAnimatorEvents(scheduler_.timeToNextDue());
    // Scaled seconds last 1 / timeScale unscaled ones, and forever at time scale 0.
    return timeScale_ > 0 ? std::min(unscaled, scaled / timeScale_) : unscaled;
}

bool Engine::wantsNextFrame() const {
    if (!tapsOnBehalf_.empty() || !tapsOnBehalfEnding_.empty() || anyPosted_.load()) return true;
    return lists_.anyAnimatorMoving(timeScale_ > 0);
}

// ---------------------------------------------------------------- queries and services

Component* Engine::overlapPoint(Vec2 world) const {
    Component* hit = nullptr;
    for (const auto& area : lists_.tapAreas())
        if (area.component->isActiveAndEnabled() && area.role->contains(world)) hit = area.component;
    return hit;
}

Component* Engine::mainViewpoint() const {
    for (const auto& v : lists_.viewpoints())
        if (v.component->isActiveAndEnabled()) return v.component;
    return nullptr;
}

void Engine::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Engine::setServices(Services* services) { services_ = services ? services : recorded_.get(); }

const std::vector<Role<Drawable>>& Engine::drawables() { return lists_.drawables(); }

void Engine::runGui() {
    const std::vector<Component*> guis = lists_.guis();
    const CallingBehaviours calling(callingBehaviours_);
    for (Component* c : guis)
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

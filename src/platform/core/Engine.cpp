#include "platform/core/Engine.h"

#include <algorithm>
#include <limits>

#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/components/UiButton.h"
#include "platform/core/AudioOut.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/DrawList.h"

namespace platform {
namespace {


template <class F>
void walk(Node* n, F&& f) {
    f(n);
    for (std::size_t i = 0; i < n->childCount(); ++i) walk(n->child(i), f);
}

ClassInfo::Kind kindOf(Component& c) {
    auto learn = [&c] {
        if (dynamic_cast<Animator*>(&c)) return ClassInfo::Kind::Animator;
        if (dynamic_cast<Collider2D*>(&c)) return ClassInfo::Kind::Collider;
        if (dynamic_cast<Camera*>(&c)) return ClassInfo::Kind::Camera;
        if (dynamic_cast<Drawable*>(&c)) return ClassInfo::Kind::Drawable;
        return ClassInfo::Kind::Other;
    };
    const ClassInfo* info = c.classInfoOrNull();
    if (!info) return learn();
    if (info->kind == ClassInfo::Kind::Unknown) info->kind = learn();
    return info->kind;
}

/// Canvas above a node, if any (its subtree is laid out in reference pixels).
const Canvas* canvasOf(const Node* n, const Node** canvasNode) {
    for (const Node* p = n; p; p = p->parent()) {
        if (auto* c = p->get<Canvas>(); c && c->screenSpace && c->enabled()) {
            *canvasNode = p;
            return c;
        }
    }
    return nullptr;
}

/// Marks a stretch in which behaviours are called (a frame, a scene's creation or end), putting
/// back the mark before it on the way out.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy), before_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = before_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
    bool before_;
};

Affine matrixBelow(const Node* n, const Node* ancestor) {
    Affine m = n->localMatrix();
    for (const Node* p = n->parent(); p && p != ancestor; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

}  // namespace

Engine::Engine(Options options)
    : options_(std::move(options)),
      assets_(std::make_unique<Assets>(options_.assetRoots)),
      prefs_(std::make_unique<PrefStore>(options_.prefsDir)),
      nullAudio_(std::make_unique<SilentAudio>()),
      audio_(nullAudio_.get()),
      kept_(std::make_unique<Scene>(-1, "kept")),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight) {
    running_ = this;
    Input::frame_ = &input_;
    loader_ = std::make_unique<SceneLoader>(*this, options_.sceneDir);
}

Engine::~Engine() {
    // Behaviours hear their scene end before the engine's services go away.
    const BusyScope busy(busy_);
    for (Node* root : roots()) destroyNow(root);
    if (running_ == this) running_ = nullptr;
    if (Input::frame_ == &input_) Input::frame_ = &Input::noInput_;
}


// ---------------------------------------------------------------- scenes

int Engine::currentSceneIndex() const { return current_ ? current_->index() : -1; }
bool Engine::hasScene(int index) const { return loader_->has(index); }
std::vector<int> Engine::sceneIndices() const { return loader_->indices(); }

void Engine::loadScene(int index) {
    if (!busy_) return replaceCurrentScene(index);
    // Called by a behaviour: tearing the scene down now would free nodes under the caller. Check
    // the file now, switch between frames.
    loader_->prepare(index);
    pendingLoad_ = index;
}

void Engine::replaceCurrentScene(int index) {
    auto copy = loader_->instantiate(index);  // throws before anything is torn down
    const BusyScope busy(busy_);
    if (current_)
        while (!current_->roots_.empty()) destroyNow(current_->roots_.back().get());
    current_ = std::make_unique<Scene>(index, copy.name);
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
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node* raw = node.get();
    Scene* scene = parent ? parent->scene_ : (current_ ? current_.get() : kept_.get());
    raw->setSceneRecursive(scene);
    raw->parent_ = parent;
    if (parent && parent->destroyPending_) raw->markDestroyPending();
    (parent ? parent->children_ : scene->roots_).push_back(std::move(node));
    markStructureChanged();
    raw->propagateActive(parent ? parent->activeInHierarchy() : true);
    return raw;
}

Node* Engine::instantiate(const Node& original, Node* parent) {
    auto copy = SceneLoader::copyTree(original, *this);
    Node* raw = copy.get();
    Scene* scene = parent ? parent->scene_ : (current_ ? current_.get() : kept_.get());
    raw->setSceneRecursive(scene);
    raw->parent_ = parent;
    if (parent && parent->destroyPending_) raw->markDestroyPending();
    (parent ? parent->children_ : scene->roots_).push_back(std::move(copy));
    markStructureChanged();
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
    walk(node, [](Node* n) {
        for (const auto& c : n->components_)
            if (c->awoken_) c->onDestroy();
    });
    // Only now: an onDestroy may still have started a delayed call on another behaviour of the subtree.
    walk(node, [this](Node* n) {
        for (const auto& c : n->components_) {
            scheduler_.forget(c.get());
            std::replace(startQueue_.begin(), startQueue_.end(), c.get(), static_cast<Component*>(nullptr));
        }
    });
    auto& siblings = node->parent_ ? node->parent_->children_ : node->scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& n) { return n.get() == node; });
    std::erase(startQueue_, nullptr);  // loads without frames between them must not pile up
    std::unique_ptr<Node> owned;
    if (it != siblings.end()) {
        owned = std::move(*it);
        siblings.erase(it);
    }
    markStructureChanged();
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
    if (kindOf(c) == ClassInfo::Kind::Animator) ++animatorSwitches_;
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

void Engine::refreshLists() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    ++animatorSwitches_;  // the positions in the live animators' list change with the list
    for (auto* list : {&updaters_, &animators_, &colliders_, &cameras_, &guis_, &renderables_, &pausables_}) list->clear();
    for (auto& [_, nodes] : byName_) nodes.clear();
    for (Node* r : roots())
        walk(r, [this](Node* n) {
            // Entries are never erased (names stay as keys), so a node's entry stays valid.
            if (!n->nameIndexEntry_) n->nameIndexEntry_ = &byName_.try_emplace(n->name()).first->second;
            n->nameIndexEntry_->push_back(n);
            for (const auto& c : n->components_) {
                Component* comp = c.get();
                if (comp->info_ && comp->info_->hasUpdate) updaters_.push_back(comp);
                if (comp->info_ && comp->info_->hasGui) guis_.push_back(comp);
                switch (kindOf(*comp)) {
                    case ClassInfo::Kind::Animator: animators_.push_back(comp); break;
                    case ClassInfo::Kind::Collider: colliders_.push_back(comp); break;
                    case ClassInfo::Kind::Camera: cameras_.push_back(comp); break;
                    case ClassInfo::Kind::Drawable: renderables_.push_back(comp); break;
                    default: break;
                }
                if (comp->info_ && comp->info_->create && kindOf(*comp) != ClassInfo::Kind::Drawable)
                    pausables_.push_back(comp);
            }
        });
}

// ---------------------------------------------------------------- the frame

void Engine::reportAppPaused(bool paused) { pauseReports_.push_back(paused); }
void Engine::reportAppQuit() { prefs_->save(); }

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
    const BusyScope busy(busy_);
    performPendingLoad();  // 0. the scene switch asked for during the frame before
    ++frame_;              // 1. the clock: the one place time scale applies
    unscaledDelta_ = clampedFrameStep(unscaledDelta, options_.maxFrameStep);
    unscaledTime_ += unscaledDelta_;
    delta_ = unscaledDelta_ * timeScale_;
    scheduler_.beginFrame(delta_, frame_);
    refreshLists();

    deliverInput();            // 2. platform events
    runStarts();               // 3. first frames
    runUpdates();              // 4. every frame
    scheduler_.runDue();       // 5. delayed calls, then routines
    advanceAnimators(delta_);  // 6. animation
    runPosted();               // 7. work from other threads
    flushDestroyed();          // 8. deferred destruction
    // The backend draws between steps (buildDrawList): after the destruction, before the switch.
}

void Engine::deliverInput() {
    input_ = std::move(nextInput_);
    Input::frame_ = &input_;  // the engine that runs a frame is the one behaviours read
    nextInput_ = {};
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
        clickButtonAt(t.position, beganAt);
        deliverTapRelease(t.position, beganAt);
    }
}

void Engine::deliverTapRelease(Vec2 screenPoint, Vec2 beganAt) {
    Camera* cam = mainCamera();
    if (!cam) return;
    auto worldAt = [cam](Vec2 p) {
        const Vec3 w = cam->screenToWorld(p);
        return Vec2{w.x, w.y};
    };
    Collider2D* hit = overlapPoint(worldAt(screenPoint));
    if (!hit || hit != overlapPoint(worldAt(beganAt))) return;
    Node* n = hit->node();
    for (std::size_t i = 0; i < n->components().size(); ++i) n->components()[i]->onTapReleased();
}

namespace {

/// Whether a screen point is inside a button's rectangle, and how high the button sits.
bool buttonContains(const UiButton& b, Vec2 screen, const Engine& e, Camera* cam) {
    const Node* canvasNode = nullptr;
    Affine toScreen;
    Affine nodeToSpace;
    if (canvasOf(b.node(), &canvasNode)) {
        toScreen = e.canvasToScreen();  // where the button is drawn
        nodeToSpace = matrixBelow(b.node(), canvasNode);
    } else {
        if (!cam) return false;
        toScreen = cam->worldToScreenMatrix(e.screenWidth(), e.screenHeight());
        nodeToSpace = b.node()->worldMatrix();
    }
    const Affine nodeToScreen = toScreen * nodeToSpace;
    if (nodeToScreen.determinant() == 0) return false;  // scaled to nothing: it covers nothing
    const Vec3 local = nodeToScreen.inverse().apply({screen.x, screen.y, 0});
    const Vec2 size = b.hitSize();
    return std::fabs(local.x) <= size.x / 2 && std::fabs(local.y) <= size.y / 2;
}

}  // namespace

void Engine::clickButtonAt(Vec2 screenPoint, Vec2 beganAt) {
    // The button drawn on top: canvases over the world, a higher canvas order over a lower one,
    // and within one layer the later in scene order.
    UiButton* top = nullptr;
    int topLayer = -1;
    Camera* cam = mainCamera();
    for (Node* r : roots())
        walk(r, [&](Node* n) {
            if (!n->activeInHierarchy()) return;
            auto* b = n->get<UiButton>();
            if (!b || !b->enabled()) return;
            if (!buttonContains(*b, screenPoint, *this, cam) || !buttonContains(*b, beganAt, *this, cam)) return;
            const Node* canvasNode = nullptr;
            const Canvas* canvas = canvasOf(n, &canvasNode);
            const int layer = canvas ? 1 + canvas->order : 0;  // as buildDrawList layers them
            if (layer >= topLayer) {
                top = b;
                topLayer = layer;
            }
        });
    if (top) top->press();
}

bool Engine::pressButton(Node* node) {
    const BusyScope busy(busy_);
    auto* b = node ? node->get<UiButton>() : nullptr;
    return b && b->press();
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

// Both walk a copy of their list: a query in the middle of the frame (the tap test's collider
// query) rebuilds the lists when a behaviour has added nodes. Nothing is freed during a frame.
// Both walk a copy of their list (in a buffer kept between frames, so a frame allocates nothing):
// behaviours may add or destroy nodes, or ask the collider query, in the middle of the walk.
void Engine::runUpdates() {
    walkBuffer_.assign(updaters_.begin(), updaters_.end());
    for (Component* c : walkBuffer_)
        if (c->started_ && isLive(c)) c->update();
}

void Engine::listLiveAnimators() {
    if (liveListedAt_ == animatorSwitches_) return;
    liveListedAt_ = animatorSwitches_;
    liveAnimators_.clear();
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (isLive(animators_[i])) liveAnimators_.push_back(i);
}

void Engine::advanceAnimators(float delta) {
    listLiveAnimators();
    walkBuffer_.assign(animators_.begin(), animators_.end());
    liveWalk_.assign(liveAnimators_.begin(), liveAnimators_.end());
    const std::uint64_t switches = animatorSwitches_;
    for (std::size_t i : liveWalk_) {
        Component* c = walkBuffer_[i];
        if (isLive(c)) static_cast<Animator*>(c)->advance(delta);
        // An event has switched an animator on or off: the later ones are asked one by one, so
        // one switched on further down the list still moves in this frame.
        if (animatorSwitches_ != switches) return advanceEachLiveAnimator(i + 1, delta);
    }
}

void Engine::advanceEachLiveAnimator(std::size_t from, float delta) {
    for (std::size_t i = from; i < walkBuffer_.size(); ++i)
        if (Component* c = walkBuffer_[i]; isLive(c)) static_cast<Animator*>(c)->advance(delta);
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
    if (timeScale_ <= 0) return std::numeric_limits<double>::max();
    double next = scheduler_.timeToNextDue();
    auto* self = const_cast<Engine*>(this);
    self->refreshLists();
    self->listLiveAnimators();
    for (std::size_t i : liveAnimators_)
        if (Component* c = animators_[i]; isLive(c)) next = std::min(next, static_cast<Animator*>(c)->timeToNextEvent());
    return next / timeScale_;
}

// ---------------------------------------------------------------- queries and services

Collider2D* Engine::overlapPoint(Vec2 world) const {
    const_cast<Engine*>(this)->refreshLists();
    Collider2D* hit = nullptr;
    for (Component* c : colliders_)
        if (c->isActiveAndEnabled() && static_cast<Collider2D*>(c)->contains(world)) hit = static_cast<Collider2D*>(c);
    return hit;
}

Camera* Engine::mainCamera() const {
    const_cast<Engine*>(this)->refreshLists();
    for (Component* c : cameras_)
        if (c->isActiveAndEnabled()) return static_cast<Camera*>(c);
    return nullptr;
}

void Engine::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void Engine::recordRequest(json request) {
    if (!recordRequests_) return;
    if (requests_.size() >= 10000) requests_.erase(requests_.begin());
    requests_.push_back(std::move(request));
}

json Engine::takeRequests() { return std::exchange(requests_, json::array()); }

void Engine::requestQuit() {
    quitRequested_ = true;
    recordRequest({{"quit", true}});
}

Affine Engine::canvasToScreen(float* pixelsPerUnit) const {
    const Camera* cam = mainCamera();
    const Camera::Viewport vp = cam ? cam->viewport(screenWidth_, screenHeight_)
                                    : Camera::Viewport{0, 0, float(screenWidth_), float(screenHeight_)};
    const float scale = std::min(vp.w / 720.0f, vp.h / 1280.0f);
    if (pixelsPerUnit) *pixelsPerUnit = scale;
    return {scale, 0, 0, -scale, vp.x + vp.w / 2, vp.y + vp.h / 2, 0};
}

const Node* Engine::canvasAbove(const Node& node) {
    const Node* canvasNode = nullptr;
    return canvasOf(&node, &canvasNode) ? canvasNode : nullptr;
}

void Engine::buildDrawList(DrawList& out) {
    refreshLists();
    out.items.clear();
    out.screenWidth = screenWidth_;
    out.screenHeight = screenHeight_;
    Camera* cam = mainCamera();
    const Camera::Viewport vp = cam ? cam->viewport(screenWidth_, screenHeight_)
                                    : Camera::Viewport{0, 0, float(screenWidth_), float(screenHeight_)};
    out.viewportX = vp.x, out.viewportY = vp.y, out.viewportW = vp.w, out.viewportH = vp.h;
    out.background = cam ? cam->background : Color{0, 0, 0, 1};
    const Affine worldToScreen = cam ? cam->worldToScreenMatrix(screenWidth_, screenHeight_) : Affine{};
    float canvasScale = 1;
    const Affine canvasPixels = canvasToScreen(&canvasScale);
    int sequence = 0;
    for (Component* c : renderables_) {
        if (!c->isActiveAndEnabled()) continue;
        DrawContext ctx;
        ctx.list = &out;
        ctx.sequence = &sequence;
        const Node* canvasNode = nullptr;
        if (const Canvas* canvas = canvasOf(c->node(), &canvasNode)) {
            ctx.spaceToScreen = canvasPixels;
            ctx.pixelsPerUnit = canvasScale;
            ctx.nodeToSpace = matrixBelow(c->node(), canvasNode);
            ctx.layer = 1 + canvas->order;
        } else {
            if (!cam) continue;
            ctx.spaceToScreen = worldToScreen;
            ctx.pixelsPerUnit = vp.h / (2 * cam->orthographicSize);
            ctx.nodeToSpace = c->node()->worldMatrix();
        }
        dynamic_cast<Drawable*>(c)->draw(ctx);
    }
    std::stable_sort(out.items.begin(), out.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    const BusyScope busy(busy_);
    for (Component* c : std::vector<Component*>(guis_))
        if (c->isActiveAndEnabled()) c->onGui();
    out.items.insert(out.items.end(), std::make_move_iterator(guiItems_.begin()), std::make_move_iterator(guiItems_.end()));
    guiItems_.clear();
}

void Engine::addGuiItem(DrawItem item) { guiItems_.push_back(std::move(item)); }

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
void Application::openUrl(const std::string& url) {
    Engine& e = Engine::current();
    e.recordRequest({{"url", url}});
    if (e.urlOpener) e.urlOpener(url);
}
void Application::quit() { Engine::current().requestQuit(); }

}  // namespace platform

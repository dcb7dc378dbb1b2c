#pragma once

// The running engine: loaded scenes, the frame, time, input and the services behaviours use.
// Behaviours reach it through Engine::current() or the static facades (Time, Input, Application,
// Random, Log); a backend makes one and runs its frames.
//
// Index
//   1. Making an engine        Options, current(), exists()
//   2. Scenes                  loadScene, requestSceneLoad, loadSceneAsync, keep, the scene index
//   3. Nodes                   createNode, instantiate, destroy, find, findAny, resolvePath, roots
//   4. Time                    deltaTime, timeScale, time, frameCount, the app's frame-rate target
//   5. Services                assets, prefs, scheduler, services (URLs, quit, notifications, ads)
//   6. Taps and the camera     overlapPoint, mainViewpoint, pressButton, tapOnBehalf
//   7. For backends            the tap router (setTapRouter); input, pause and quit reports,
//                              step, the next event's time, drawing, the screen, audio, services,
//                              work from other threads
// Below them, privately: the frame's steps; the lists the frame walks are a FrameLists
// (core/FrameLists.h).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/DataError.h"
#include "platform/core/FrameLists.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/InputFrame.h"
#include "platform/core/Roles.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"

namespace platform {

class Node;
class Component;
class PrefStore;
class Services;
class RecordingServices;
class AudioOut;
class SceneLoader;

/// A scene load in progress; `isDone` turns true once the new scene is in place.
struct AsyncLoad {
    int sceneIndex = 0;
    bool isDone = false;
};

/// The running engine (the index at the top of this file lists its sections).
class Engine : public MainThreadDispatcher {
public:
    // ======================================================================== 1. making an engine

    struct Options {
        std::vector<std::filesystem::path> assetRoots;
        std::filesystem::path sceneDir;
        std::filesystem::path prefsDir;
        /// Another running game writes the folder: read the preferences, write nothing.
        bool prefsReadOnly = false;
        int screenWidth = 720;
        int screenHeight = 1280;
        /// The most unscaled time one step moves the clock on by (see Time::kMaxFrameStep). Only a
        /// clock that jumps straight to the next event, far beyond a real frame, needs more.
        float maxFrameStep = Time::kMaxFrameStep;
    };

    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine behaviours run in (the most recently created one).
    static Engine& current() { return *running_; }
    static bool exists() { return running_ != nullptr; }

    // ======================================================================== 2. scenes

    /// Replaces the current scene now (nodes kept across loads stay). Called by a behaviour during a
    /// frame or a scene switch, it switches between frames instead, as requestSceneLoad does. Throws DataError
    /// (before anything changes) when the scene does not exist or its file is bad.
    void loadScene(int index);
    /// Replaces the current scene between frames, at the start of the next step (what a scene
    /// load in the game does). A file that turns out bad then is logged and the scene stays.
    void requestSceneLoad(int index);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int index);
    /// The first scene switch the game itself asked for (a behaviour, a delayed call, a faded
    /// change) that could not be made since the last call: its file is missing or bad. Headless
    /// runs log it and go on; the window ends the run with it, as with any other bad file.
    std::optional<DataError> takeSceneError();
    /// A scene that is about to replace the current one (a faded change on its way): the renderer
    /// may read it and make its pictures ready before the switch. Any switch ends it; an index
    /// with no scene is not expected.
    void expectScene(int index);
    /// The scene expected to come next, or -1.
    int expectedScene() const { return expectedScene_; }
    int currentSceneIndex() const;
    bool hasScene(int index) const;
    std::vector<int> sceneIndices() const;
    Scene* currentScene() const { return current_.get(); }
    Scene& keptScene() const { return *kept_; }
    /// Keeps a root node across scene loads.
    void keep(Node* node);

    // ======================================================================== 3. nodes

    Node* createNode(std::string name, Node* parent = nullptr);
    /// Copies a subtree (components and all); references inside it point at the copy.
    Node* instantiate(const Node& original, Node* parent = nullptr);
    /// Destroys a node at the end of the frame, or after `delay` seconds of scaled time.
    void destroy(Node* node, float delay = 0);
    /// First active node of that name, depth-first, current scene first, then kept nodes.
    Node* find(std::string_view name) const;
    /// The same, active or not.
    Node* findAny(std::string_view name) const;
    /// A path of names from a root ("Canvas/Panel/Ok", "name[k]" for the k-th sibling of a name),
    /// or a bare name searched depth-first. Null when nothing matches.
    Node* resolvePath(std::string_view path) const;
    /// Every root, current scene first, then kept nodes.
    std::vector<Node*> roots() const;

    // ======================================================================== 4. time

    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float timeScale() const { return timeScale_; }
    /// Throws DataError naming time.scale unless 0 <= s <= Time::kMaxTimeScale.
    void setTimeScale(float s);
    double time() const { return scheduler_.now(); }
    double unscaledTime() const { return unscaledTime_; }
    /// Sets the scaled and unscaled clocks back to 0; delayed calls, routines and timed
    /// destruction keep the time they have left. The simulator starts every match so, making a
    /// match the same whatever ran before it in the process.
    void restartClocks();
    std::int64_t frameCount() const { return frame_; }
    /// The app's frame-rate target and screen sleep (Application): the window reads them.
    int targetFrameRate = -1;
    int sleepTimeout = -2;

    // ======================================================================== 5. services

    Assets& assets() { return *assets_; }
    PrefStore& prefs() { return *prefs_; }
    Scheduler& scheduler() { return scheduler_; }
    /// URLs, quit, notifications and ads: the window's own, or (by default) recorded for the drive
    /// protocol. The engine does not own services handed to it.
    Services& services() { return *services_; }
    /// The headless services, always there: what was asked of them while no others were set.
    RecordingServices& recording() { return *recorded_; }
    AudioOut& audio() { return *audio_; }

    // ======================================================================== 6. taps and the camera

    /// The tap area (collider) under a world point: the latest in scene order among the enabled
    /// ones of active nodes (kept nodes come after the scene). One scaled to nothing covers nothing.
    Component* overlapPoint(Vec2 world) const;
    /// The first enabled viewpoint (camera) of an active node, or null; `mainCamera` in
    /// components/Camera.h gives it as a Camera.
    Component* mainViewpoint() const;
    /// Presses a UI button the way a click does; false when it is not interactable.
    bool pressButton(Node* node);
    /// A tap the game makes for the player (a key standing in for a finger): one touch begins at
    /// the screen point in the next frame and ends in the frame after, as a quick finger would.
    void tapOnBehalf(Vec2 screen) { tapsOnBehalf_.push_back(screen); }
    /// The finger id of those taps: far above the ids of real fingers (the lowest ones free).
    static constexpr int kFingerOnBehalf = 1000;

    // ======================================================================== 7. for backends

    /// Where finished touches go: the layer that owns buttons and cameras makes the router, and
    /// whoever makes the engine hands it over (components/Installation.h) before the first frame.
    void setTapRouter(std::unique_ptr<TapRouter> router) { tapRouter_ = std::move(router); }
    void setInput(InputFrame frame) { nextInput_ = std::move(frame); }
    const InputFrame& input() const { return input_; }
    /// The platform reports the app paused or resumed; delivered in the next frame. A pause also
    /// saves the preference store once the behaviours have heard it: a paused app may be ended
    /// without another word.
    void reportAppPaused(bool paused);
    /// The platform reports the app ending (window closed, quit carried out, end of drive input):
    /// the preference store is saved.
    void reportAppQuit();
    /// Runs one frame of `unscaledDelta` seconds, held to 0..Options::maxFrameStep (see
    /// docs/architecture.md for the order).
    void step(float unscaledDelta);
    /// Unscaled seconds until the next delayed call, routine or animation event is due, on either
    /// clock: a step of exactly that runs it. 0 when a routine waits for the next frame; a huge
    /// number when nothing waits (at time scale 0 only what runs on unscaled time counts).
    double timeToNextEvent() const;
    /// Whether the next frame has something to show or do however soon it comes: a live animator
    /// that moves (at time scale 0 only one on unscaled time), a tap made for the player on its
    /// way, work posted from another thread. While not, a window may wait for input or for
    /// timeToNextEvent() before its next frame.
    bool wantsNextFrame() const;
    /// The drawables of the current lists, in scene order; the draw pass (components/) reads them.
    const std::vector<Role<Drawable>>& drawables();
    /// Runs onGui of every active behaviour that has it (when a frame is drawn).
    void runGui();
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    void setAudio(AudioOut* audio) { audio_ = audio; }
    /// The window's services in place of the recording ones; null puts those back.
    void setServices(Services* services);
    /// Work handed over from other threads (the main-thread dispatcher); runs on the main thread
    /// in the next frame.
    void post(std::function<void()> work) override;
    /// The scene files, read ahead of a switch by the renderer's picture preparation.
    SceneLoader& loader() { return *loader_; }

private:
    // What nodes and components tell the engine as they change.
    friend class Node;
    friend class Component;
    void markStructureChanged() { lists_.markChanged(); }
    void componentActivated(Component* c);
    void componentDeactivated(Component* c);

    // The frame's steps (docs/architecture.md, "One frame").
    void deliverInput();
    void addTapsOnBehalf();
    void runStarts();
    void runUpdates();
    void runPosted();
    void flushDestroyed();
    void performPendingLoad();
    void noteSceneError(const DataError& error);
    void replaceCurrentScene(int index);
    void destroyNow(Node* node);
    /// Puts a new node (made or copied) under `parent`, or as a root of the current scene, and
    /// switches it on when its parent is active.
    Node* adopt(std::unique_ptr<Node> node, Node* parent);

    static inline Engine* running_ = nullptr;
    Options options_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<AudioOut> silentAudio_;
    AudioOut* audio_ = nullptr;
    std::unique_ptr<RecordingServices> recorded_;
    Services* services_ = nullptr;
    std::unique_ptr<TapRouter> tapRouter_;
    Scheduler scheduler_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> kept_;
    // Declared after the scenes: mutable, since the queries that read the lists bring them up to
    // date first.
    mutable FrameLists lists_{*this};

    InputFrame input_, nextInput_;
    std::vector<Vec2> tapsOnBehalf_, tapsOnBehalfEnding_;
    std::map<int, Vec2> touchStarts_;
    std::vector<bool> pauseReports_;
    float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    double unscaledTime_ = 0;
    std::int64_t frame_ = 0;
    int screenWidth_, screenHeight_;

    // Behaviours are being called (a frame, a scene made or ended, a press, onGui): a scene load
    // asked for now waits for the end of the frame.
    bool callingBehaviours_ = false;
    std::vector<Component*> startQueue_;
    std::vector<NodeRef> destroyQueue_;

    int pendingLoad_ = -1;
    std::optional<DataError> sceneError_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    int expectedScene_ = -1;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    // Set with posted_ under the lock: the frames without posted work (nearly all) skip the lock.
    std::atomic<bool> anyPosted_{false};
};

}  // namespace platform

#include "app/flow/FadePanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {

namespace {
// The cover has a second to hide the outgoing screen before the load starts.
constexpr float kFadeSeconds = 1.0f;
}  // namespace

void FadePanel::describe(platform::Describer<FadePanel>& d) {
    d.field("tempSceneIndex", &FadePanel::tempSceneIndex);
    d.method("LoadLevel", &FadePanel::LoadLevel);
    d.method("LoadScene", &FadePanel::LoadScene);
}

void FadePanel::start() {
    platform::Node* cover = node()->child(0);
    platform::Animator* animator = cover ? cover->get<platform::Animator>() : nullptr;
    if (animator) fadingPanelAnimator = platform::ComponentRef<platform::Animator>(cover->ref(), animator);
}

void FadePanel::LoadLevel(int sceneName) {
    tempSceneIndex = sceneName;
    // The fade's second is the time to draw the next screen's pictures ahead.
    platform::Engine::current().expectScene(sceneName);
    // A second call would start a second load of the scene, and replay the cover from clear.
    if (changePending) return;
    changePending = true;
    if (fadingPanelAnimator) fadingPanelAnimator->setTrigger("FadeIn");
    invokeRealtime("LoadScene", kFadeSeconds);  // a paused match (time scale 0) still leaves
}

void FadePanel::LoadScene() { startRoutine(LoadSceneASynce(tempSceneIndex)); }

platform::Routine FadePanel::LoadSceneASynce(int sceneToLoad) {
    const auto load = platform::Engine::current().loadSceneAsync(sceneToLoad);
    while (!load->isDone) co_await platform::NextFrame{};
    // Still here: the scene could not be loaded (the log says why); a later change may be asked for.
    changePending = false;
}

}  // namespace game

using game::FadePanel;
DT_REGISTER_CLASS(FadePanel);

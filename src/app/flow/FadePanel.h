#pragma once

#include "platform/components/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"

namespace game {

/// Every faded screen change: the cover fades in, and a second later the next scene loads in the
/// background and replaces this one. The cover and the wait run on unscaled time, so a screen left
/// while the game is paused still changes.
class FadePanel : public platform::Behaviour {
public:
    static void describe(platform::Describer<FadePanel>& d);
    void start() override;

    /// Fades out and loads the scene with that index one second later. Asked again while a change
    /// is waiting, it only retargets that change: the latest index is the one loaded.
    void LoadLevel(int sceneName);
    /// Target of the delayed call: starts the background load of the remembered scene.
    void LoadScene();

private:
    /// Polls the background load once a frame until the new scene takes over.
    platform::Routine LoadSceneASynce(int sceneToLoad);

    int tempSceneIndex = 0;
    platform::ComponentRef<platform::Animator> fadingPanelAnimator;
    /// A change is on its way, from the fade until the new scene replaces this one (or fails to).
    bool changePending = false;
};

}  // namespace game

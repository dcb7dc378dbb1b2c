#pragma once

#include "platform/components/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"

namespace game {

/// Every faded screen change: the cover fades in, and a second later the next scene loads in the
/// background and replaces this one. Both run on unscaled time, so a paused match can be left.
class FadePanel : public platform::Behaviour {
public:
    static void describe(platform::Describer<FadePanel>& d);
    void start() override;

    /// Fades out and loads the scene with that index one second later.
    void LoadLevel(int sceneName);
    /// Target of the delayed call: starts the background load of the remembered scene.
    void LoadScene();

private:
    /// Polls the background load once a frame until the new scene takes over.
    platform::Routine LoadSceneASynce(int sceneToLoad);

    int tempSceneIndex = 0;
    platform::ComponentRef<platform::Animator> fadingPanelAnimator;
};

}  // namespace game

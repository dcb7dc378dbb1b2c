#pragma once

#include "platform/components/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// The music switch, a UI button with an image: silences the track on the node named "BgMusic"
/// and, through the shared music flag, every sound effect from when each next reads the flag.
class btnMusicClick : public platform::Behaviour {
public:
    platform::SpriteRef On = nullptr;
    platform::SpriteRef Off = nullptr;

    static void describe(platform::Describer<btnMusicClick>& d);
    void awake() override;

    /// Bound to the button's press. Ignored while the main menu's back-key dialog is up.
    void Clicked();

private:
    void showImage(platform::SpriteRef image);

    platform::ComponentRef<platform::AudioSource> soundSource;  // the track's source
};

}  // namespace game

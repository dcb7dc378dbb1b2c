/*
 * Polls for a one-finger tap on the node's collider and switches the mute state and the picture
 * together. The source and the sprite renderer are each optional.
 */
#include "app/audio/SoundManager.h"

#include "game/state/Utility.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/core/Node.h"

namespace game {

void SoundManager::describe(platform::Describer<SoundManager>& d) {
    d.field("soundOn", &SoundManager::soundOn);
    d.field("soundOff", &SoundManager::soundOff);
    d.field("isSound", &SoundManager::isSound);
}

void SoundManager::update() {
    if (platform::Input::touchCount() != 1) return;
    if (!Utility::isClicked_2D(node()->get<platform::Collider2D>())) return;
    auto* source = node()->get<platform::AudioSource>();
    auto* picture = node()->get<platform::SpriteRenderer>();
    // Here isSound is the state this tap applies. It starts false, so the first tap mutes and
    // shows soundOff; the flip below makes the second unmute and show soundOn.
    if (source) source->setMute(!isSound);
    if (picture) picture->sprite = isSound ? soundOn : soundOff;
    isSound = !isSound;
}

}  // namespace game

using game::SoundManager;
DT_REGISTER_CLASS(SoundManager);

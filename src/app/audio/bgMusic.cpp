/*
 * Keeps a sprite, the shared sound flag and the node's own audio source in step. Waking takes the
 * picture and playback from the flag as it stands. After that, a tap on the node's collider
 * reverses all three and saves the switches.
 */
#include "app/audio/bgMusic.h"

#include "app/audio/SavedSwitches.h"
#include "app/flow/TerminateScene.h"
#include "game/state/MatchState.h"
#include "game/state/Utility.h"
#include "platform/components/AudioSource.h"
#include "platform/components/Collider2D.h"
#include "platform/components/SpriteRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {

void bgMusic::describe(platform::Describer<bgMusic>& d) {
    d.field("On", &bgMusic::On);
    d.field("Off", &bgMusic::Off);
}

void bgMusic::awake() {
    if (!AppController::isSound) {
        showSprite(Off);
        return;
    }
    showSprite(On);
    if (auto* own = node()->get<platform::AudioSource>()) own->play();
}

void bgMusic::update() {
    // Exactly one touch counts, so two fingers on the switch do nothing.
    if (platform::Input::touchCount() != 1 || TerminateScene::isRatus) return;
    if (!Utility::isClicked_2D(node()->get<platform::Collider2D>())) return;
    auto* own = node()->get<platform::AudioSource>();
    if (AppController::isSound) {
        showSprite(Off);
        AppController::isSound = false;
        if (own) own->stop();
        // Saved after the flag is lowered, since saveSwitches writes the flags as they stand; the
        // music flag is written along unchanged.
        audio::saveSwitches(node()->engine().prefs());
        return;
    }
    showSprite(On);
    AppController::isSound = true;
    if (own) own->play();
    audio::saveSwitches(node()->engine().prefs());
}

void bgMusic::showSprite(platform::SpriteRef sprite) {
    if (auto* picture = node()->get<platform::SpriteRenderer>()) picture->sprite = sprite;
}

}  // namespace game

using game::bgMusic;
DT_REGISTER_CLASS(bgMusic);

/*
 * Ties the shared music flag to a button image and to a track looked up by node name. The lookup
 * runs once, in awake, and presses reuse the stored reference. A press reverses flag, image and
 * track together, then saves both switches; with no track found, the flag and image still change.
 */
#include "app/audio/btnMusicClick.h"

#include "app/audio/SavedSwitches.h"
#include "app/flow/TerminateScene.h"
#include "game/state/MatchState.h"
#include "platform/components/UiImage.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace game {

void btnMusicClick::describe(platform::Describer<btnMusicClick>& d) {
    d.field("On", &btnMusicClick::On);
    d.field("Off", &btnMusicClick::Off);
    d.field("soundSource", &btnMusicClick::soundSource);
    d.method("Clicked", &btnMusicClick::Clicked);
}

void btnMusicClick::awake() {
    if (platform::Node* track = node()->engine().find("BgMusic"))
        if (auto* source = track->get<platform::AudioSource>())
            soundSource = platform::ComponentRef<platform::AudioSource>(track->ref(), source);
    if (AppController::isMusic) {
        showImage(On);
        return;
    }
    showImage(Off);
    // Stops only the button's own source; the track reads the flag itself in MusicPlayer::start.
    if (auto* own = node()->get<platform::AudioSource>()) own->stop();
}

void btnMusicClick::Clicked() {
    if (TerminateScene::isRatus) return;
    if (AppController::isMusic) {
        showImage(Off);
        if (soundSource) soundSource->stop();
        AppController::isMusic = false;
        audio::saveSwitches(node()->engine().prefs());
        return;
    }
    showImage(On);
    // The button's own source starts with each switch to on, while switching off leaves it alone.
    if (auto* own = node()->get<platform::AudioSource>()) own->play();
    if (soundSource) soundSource->play();  // from the beginning of the track
    AppController::isMusic = true;
    audio::saveSwitches(node()->engine().prefs());
}

void btnMusicClick::showImage(platform::SpriteRef image) {
    if (auto* picture = node()->get<platform::UiImage>()) picture->sprite = image;
}

}  // namespace game

using game::btnMusicClick;
DT_REGISTER_CLASS(btnMusicClick);

#include "app/audio/MusicPlayer.h"

#include "app/audio/SavedSwitches.h"
#include "game/state/MatchState.h"
#include "platform/components/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace game {

void MusicPlayer::describe(platform::Describer<MusicPlayer>& d) {
    d.method("CheckInstance", &MusicPlayer::CheckInstance);
}

void MusicPlayer::awake() { CheckInstance(); }

void MusicPlayer::CheckInstance() {
    platform::Engine& engine = node()->engine();
    if (!Instance) {
        Instance = this;
        engine.keep(node());
        // The first player of a run: the switches start as the player left them last time.
        audio::readSavedSwitches(engine.prefs());
        return;
    }
    if (Instance == this) return;
    // Switched off before it goes: until the end of the frame the music switch of the new scene
    // would otherwise find this node by its name instead of the surviving one.
    node()->setActive(false);
    engine.destroy(node());
}

void MusicPlayer::start() {
    platform::Log::line(std::string(AppController::isMusic ? "true" : "false") +
                        "+++++++++++++++++++++++++++++");
    platform::AudioSource* track = node()->get<platform::AudioSource>();
    if (!track) return;
    if (AppController::isMusic)
        track->play();
    else
        track->stop();
}

// The kept scene ends with its engine; a later engine in the same process (the next drive session,
// a test) then starts again without a player.
void MusicPlayer::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace game

using game::MusicPlayer;
DT_REGISTER_CLASS(MusicPlayer);

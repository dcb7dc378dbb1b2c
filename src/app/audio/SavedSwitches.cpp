#include "app/audio/SavedSwitches.h"

#include "game/state/MatchState.h"
#include "platform/prefs/PrefStore.h"

namespace game::audio {
namespace {

void readOne(const platform::PrefStore& prefs, const char* key, bool& flag) {
    // Any other number than 0 reads as on: a garbled entry never silences the game.
    if (prefs.hasKey(key)) flag = prefs.getInt(key, 1) != 0;
}

}  // namespace

void readSavedSwitches(const platform::PrefStore& prefs) {
    readOne(prefs, kMusicKey, AppController::isMusic);
    readOne(prefs, kSoundKey, AppController::isSound);
}

void saveSwitches(platform::PrefStore& prefs) {
    prefs.setInt(kMusicKey, AppController::isMusic ? 1 : 0);
    prefs.setInt(kSoundKey, AppController::isSound ? 1 : 0);
    prefs.save();
}

}  // namespace game::audio

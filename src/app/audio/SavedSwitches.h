#pragma once

namespace platform {
class PrefStore;
}

/// The music and sound switches as the player left them, kept in the preference store so that a
/// game silenced stays silent after a restart. Every other set-up choice lives for the process only.
namespace game::audio {

/// Preference keys: 1 on, 0 off; missing until the player first flips the switch.
inline constexpr const char* kMusicKey = "MusicOn";
inline constexpr const char* kSoundKey = "SoundOn";

/// Sets `isMusic` and `isSound` from the store; a key that is missing leaves its flag as it is.
void readSavedSwitches(const platform::PrefStore& prefs);
/// Writes both flags as they stand and saves the store.
void saveSwitches(platform::PrefStore& prefs);

}  // namespace game::audio

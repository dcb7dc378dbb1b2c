#pragma once

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

/// Plays sounds of its node: its own clip (play, loop, stop) or another clip once. A source marked
/// `music` plays its own clip on the one music stream, which a later music source takes over.
class AudioSource : public Component {
public:
    AudioClipRef clip = nullptr;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float volume = 1;
    bool music = false;

    AudioSource() = default;
    /// A copy (Engine::instantiate) carries the fields, not the original's playing voice.
    AudioSource(const AudioSource& other)
        : Component(other), clip(other.clip), loop(other.loop), mute(other.mute), playOnAwake(other.playOnAwake),
          volume(other.volume), music(other.music) {}
    AudioSource& operator=(const AudioSource&) = delete;

    static void describe(Describer<AudioSource>& d);
    void onEnable() override;
    void onDisable() override;

    void play();
    void playOneShot(AudioClipRef other);
    void stop();
    void setMute(bool muted);
    bool isPlaying() const;

private:
    int start(const AudioClip& c, bool looping, bool onMusicStream);
    int voice_ = 0;
};

}  // namespace platform

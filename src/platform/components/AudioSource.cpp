/*
 * Starts and stops sounds through the engine's audio output and remembers one voice, the one
 * started for the source's own clip. Playing that clip again stops the remembered voice first,
 * while one-shots go out unremembered, so stop and setMute do not reach them. A voice of 0 means
 * there is nothing to stop.
 */
#include "platform/components/AudioSource.h"

#include "platform/core/AudioOut.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/Services.h"

namespace platform {

void AudioSource::describe(Describer<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("loop", &AudioSource::loop);
    d.field("mute", &AudioSource::mute);
    d.field("playOnAwake", &AudioSource::playOnAwake);
    d.field("volume", &AudioSource::volume);
    d.field("music", &AudioSource::music);
    d.method("Play", &AudioSource::play);
    d.method("Stop", &AudioSource::stop);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

int AudioSource::start(const AudioClip& c, bool looping, bool onMusicStream) {
    Engine& e = node()->engine();
    if (e.services().notesSounds()) e.services().noteSound("started", c.name, node()->path(), mute);
    // A muted source still starts its sound, at level 0, so that a later unmute finds a voice to
    // turn up.
    const float level = mute ? 0.0f : volume;
    return onMusicStream ? e.audio().playMusic(c, looping, level) : e.audio().play(c, looping, level);
}

void AudioSource::play() {
    if (!clip || !node()) return;
    stop();
    voice_ = start(*clip, loop, music);
}

void AudioSource::playOneShot(AudioClipRef other) {
    if (other && node()) start(*other, false, false);
}

void AudioSource::stop() {
    // Makes a repeated stop harmless, as when onDisable follows an explicit stop.
    if (voice_ == 0) return;
    Engine& e = node()->engine();
    e.audio().stop(voice_);
    if (e.services().notesSounds()) e.services().noteSound("stopped", clip ? clip->name : "", node()->path(), mute);
    voice_ = 0;
}

void AudioSource::setMute(bool muted) {
    mute = muted;
    if (voice_ != 0) node()->engine().audio().setVolume(voice_, mute ? 0.0f : volume);
}

bool AudioSource::isPlaying() const { return voice_ != 0 && node()->engine().audio().isPlaying(voice_); }

DT_REGISTER_CLASS(AudioSource);

}  // namespace platform

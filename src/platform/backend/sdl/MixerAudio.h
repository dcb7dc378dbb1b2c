#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlHandles.h"
#include "platform/core/AudioOut.h"

namespace platform::sdl {

/// Sounds through SDL_mixer. Every play gets a voice number of its own, so stopping a sound that
/// has ended never stops a later one that took over its mixer channel. Music goes to the mixer's
/// own music stream, one track at a time, read from its file as it plays. Nothing here knows
/// about scenes: a sound started by a node kept across scene loads plays on through them.
class MixerAudio : public AudioOut {
public:
    /// Opens the audio device, or returns null after logging why (the game then runs silent).
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int play(const AudioClip& clip, bool loop, float volume) override;
    int playMusic(const AudioClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

private:
    MixerAudio(std::unique_ptr<SubsystemGuard> audio, int channels);
    Mix_Chunk* chunk(const AudioClip& clip);
    Mix_Music* music(const AudioClip& clip);
    bool isMusicVoice(int voice) const { return voice > 0 && voice == musicVoice_; }
    /// The mixer channel still playing `voice`, or -1.
    int channelOf(int voice) const;

    std::unique_ptr<SubsystemGuard> audio_;
    std::vector<int> channelVoices_;  // the voice each mixer channel was last given
    int lastVoice_ = 0;
    int musicVoice_ = 0;  // the voice the music stream was last given
    std::map<const AudioClip*, ChunkPtr> chunks_;
    std::map<const AudioClip*, MusicPtr> tracks_;
    std::set<const AudioClip*> broken_;  // clips that failed to load: logged once, not retried
};

}  // namespace platform::sdl

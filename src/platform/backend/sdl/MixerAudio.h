#pragma once

#include <atomic>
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
///
/// The device may be opened in the background (`openInBackground`): finding a sound card, or
/// finding that there is none, takes a tenth of a second, which the window's first frame does not
/// wait for. Until `finishOpening` sees the device open, the music asked for and looping sounds
/// are kept and start then, with the volume they were last given, unless they were stopped first;
/// a sound played once is dropped (heard late, it would no longer go with what made it).
class MixerAudio : public AudioOut {
public:
    /// Opens the audio device, or returns null after logging why (the game then runs silent).
    static std::unique_ptr<MixerAudio> open();
    /// Starts opening the audio device on a thread of its own and returns at once. Until
    /// `finishOpening` is true or the mixer is gone, the other threads neither start nor stop an
    /// SDL subsystem nor set a hint: SDL does neither under a lock.
    static std::unique_ptr<MixerAudio> openInBackground();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Called on the game's thread (the window does so every frame); returns at once. Once the
    /// device is open, starts what waited for it; once opening has failed, logs why and plays
    /// nothing from then on. True when either has happened.
    bool finishOpening();

    int play(const AudioClip& clip, bool loop, float volume) override;
    int playMusic(const AudioClip& clip, bool loop, float volume) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;

private:
    /// What opening the device left: the audio subsystem kept up while it is open, or why not.
    struct Device {
        std::unique_ptr<SubsystemGuard> audio;
        int channels = 0;
        std::string error;
    };
    enum class State { Opening, Open, Silent };
    /// A sound asked for while the device opens.
    struct Waiting {
        int voice;
        const AudioClip* clip;
        bool loop;
        float volume;
        bool music;
    };

    MixerAudio() = default;
    static Device openDevice();
    static int SDLCALL runOpener(void* mixer);
    void joinOpener();
    void takeDevice(Device device);
    /// The mixer channel the clip now plays on, or -1.
    int startOnChannel(const AudioClip& clip, bool loop, float volume);
    /// False when the track cannot be loaded or started (music that played goes on in the first case).
    bool startMusic(const AudioClip& clip, bool loop, float volume);
    Mix_Chunk* chunk(const AudioClip& clip);
    Mix_Music* music(const AudioClip& clip);
    bool isMusicVoice(int voice) const { return voice > 0 && voice == musicVoice_; }
    /// The mixer channel still playing `voice`, or -1.
    int channelOf(int voice) const;

    State state_ = State::Opening;
    SDL_Thread* opener_ = nullptr;     // an SDL thread: SDL frees what it keeps per thread when it ends
    std::atomic<bool> opened_{false};  // the opener's work is done: `device_` may be read
    Device device_;                    // written by the opener, then read here once it is done
    std::vector<Waiting> waiting_;
    std::unique_ptr<SubsystemGuard> audio_;
    std::vector<int> channelVoices_;  // the voice each mixer channel was last given
    int lastVoice_ = 0;
    int musicVoice_ = 0;  // the voice the music stream was last given
    std::map<const AudioClip*, ChunkPtr> chunks_;
    struct Track {
        std::string bytes;  // the file, which the music streams from
        MusicPtr music;     // declared after the bytes: it goes first
    };
    std::map<const AudioClip*, Track> tracks_;
    std::set<const AudioClip*> broken_;  // clips that failed to load: logged once, not retried
};

}  // namespace platform::sdl

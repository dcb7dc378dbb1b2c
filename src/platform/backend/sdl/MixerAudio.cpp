#include "platform/backend/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/DataError.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

namespace platform::sdl {
namespace {

// Voices at once: music, dice, hops, captures and fireworks overlap, with room to spare.
constexpr int kChannels = 32;

int mixerVolume(float volume) { return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)); }

/// Read through the game's one reader of data files, so a sound is never bigger than its cap and
/// a pipe in its place never hangs the game. The memory is closed here: SDL_mixer left to close it
/// itself forgets to when the bytes are not a sound it knows.
Mix_Chunk* loadChunk(const std::string& bytes) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!in) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(in, 0);
    SDL_RWclose(in);
    return chunk;
}

/// What a clip's file holds, or empty with the reason in `error`.
std::string soundBytes(const AudioClip& clip, std::string& error) {
    try {
        return readDataFile(clip.file, kMaxSoundBytes);
    } catch (const DataError& e) {
        error = e.what();
        return {};
    }
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
    Device device = openDevice();
    if (!device.audio) {
        Log::line("Audio: no device (" + device.error + ") - running silent");
        return nullptr;
    }
    std::unique_ptr<MixerAudio> mixer(new MixerAudio());
    mixer->takeDevice(std::move(device));
    return mixer;
}

std::unique_ptr<MixerAudio> MixerAudio::openInBackground() {
    std::unique_ptr<MixerAudio> mixer(new MixerAudio());
#ifndef __EMSCRIPTEN__  // a browser's sound output opens on the page's own thread only
    mixer->opener_ = SDL_CreateThread(&MixerAudio::runOpener, "dt-open-audio", mixer.get());
#endif
    if (!mixer->opener_) runOpener(mixer.get());  // no thread to spare: open it here
    return mixer;
}

int SDLCALL MixerAudio::runOpener(void* mixer) {
    auto* m = static_cast<MixerAudio*>(mixer);
    m->device_ = openDevice();
    m->opened_.store(true, std::memory_order_release);
    return 0;
}

void MixerAudio::joinOpener() {
    if (!opener_) return;
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

MixerAudio::Device MixerAudio::openDevice() {
    Device device;
    device.audio = std::make_unique<SubsystemGuard>(SDL_INIT_AUDIO);
    if (!device.audio->ok() || Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        device.error = SDL_GetError();  // SDL keeps the text per thread: taken on the thread that failed
        device.audio.reset();  // on the opener's thread too: with no card, SDL may take a while to give up
        return device;
    }
    device.channels = Mix_AllocateChannels(kChannels);
    return device;
}

bool MixerAudio::finishOpening() {
    if (state_ != State::Opening) return true;
    if (!opened_.load(std::memory_order_acquire)) return false;
    joinOpener();
    takeDevice(std::move(device_));
    return true;
}

void MixerAudio::takeDevice(Device device) {
    std::vector<Waiting> waiting = std::move(waiting_);
    waiting_.clear();
    if (!device.audio) {
        Log::line("Audio: no device (" + device.error + ") - running silent");
        state_ = State::Silent;
        musicVoice_ = 0;
        return;
    }
    audio_ = std::move(device.audio);
    channelVoices_.assign(static_cast<std::size_t>(std::max(device.channels, 0)), 0);
    state_ = State::Open;
    for (const Waiting& w : waiting) {
        if (w.music) {
            musicVoice_ = startMusic(*w.clip, w.loop, w.volume) ? w.voice : 0;
        } else if (const int channel = startOnChannel(*w.clip, w.loop, w.volume); channel >= 0) {
            channelVoices_[static_cast<std::size_t>(channel)] = w.voice;
        }
    }
}

MixerAudio::~MixerAudio() {
    joinOpener();  // closed while the device was still opening, or before a frame asked
    if (state_ == State::Opening && device_.audio) {
        audio_ = std::move(device_.audio);
        state_ = State::Open;
    }
    if (state_ != State::Open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();  // chunks and tracks go before the device they play on
    tracks_.clear();
    Mix_CloseAudio();
}

int MixerAudio::play(const AudioClip& clip, bool loop, float volume) {
    if (state_ != State::Open) {
        // A silent voice, as on a machine without sound; a loop waits for the device.
        ++lastVoice_;
        if (state_ == State::Opening && loop) waiting_.push_back({lastVoice_, &clip, loop, volume, false});
        return lastVoice_;
    }
    const int channel = startOnChannel(clip, loop, volume);
    if (channel < 0) return 0;
    channelVoices_[static_cast<std::size_t>(channel)] = ++lastVoice_;
    return lastVoice_;
}

int MixerAudio::startOnChannel(const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoices_.size())) return -1;  // every voice busy
    Mix_Volume(channel, mixerVolume(volume));
    return channel;
}

int MixerAudio::playMusic(const AudioClip& clip, bool loop, float volume) {
    if (state_ != State::Open) {
        if (state_ == State::Silent) return ++lastVoice_;
        std::erase_if(waiting_, [](const Waiting& w) { return w.music; });  // one track at a time
        musicVoice_ = ++lastVoice_;
        waiting_.push_back({musicVoice_, &clip, loop, volume, true});
        return musicVoice_;
    }
    if (!startMusic(clip, loop, volume)) return 0;
    musicVoice_ = ++lastVoice_;
    return musicVoice_;
}

bool MixerAudio::startMusic(const AudioClip& clip, bool loop, float volume) {
    Mix_Music* track = music(clip);
    if (!track) return false;
    // The volume goes first: set after the start, the first buffer would still play at the old one.
    Mix_VolumeMusic(mixerVolume(volume));
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
        Log::line("Audio: cannot play music '" + clip.name + "': " + Mix_GetError());
        musicVoice_ = 0;
        return false;
    }
    return true;
}

void MixerAudio::stop(int voice) {
    if (state_ == State::Opening) {
        std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
        if (isMusicVoice(voice)) musicVoice_ = 0;
        return;
    }
    if (state_ != State::Open) return;
    if (isMusicVoice(voice)) {
        Mix_HaltMusic();
        musicVoice_ = 0;
    } else if (const int channel = channelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudio::setVolume(int voice, float volume) {
    for (Waiting& w : waiting_)
        if (w.voice == voice) w.volume = volume;
    if (state_ != State::Open) return;
    if (isMusicVoice(voice))
        Mix_VolumeMusic(mixerVolume(volume));
    else if (const int channel = channelOf(voice); channel >= 0)
        Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudio::isPlaying(int voice) const {
    if (state_ != State::Open)  // a waiting sound is on its way
        return std::any_of(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.voice == voice; });
    if (isMusicVoice(voice)) return Mix_PlayingMusic() != 0;
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

int MixerAudio::channelOf(int voice) const {
    if (voice <= 0) return -1;
    const auto it = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
    return it == channelVoices_.end() ? -1 : static_cast<int>(it - channelVoices_.begin());
}

Mix_Chunk* MixerAudio::chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second.get();
    if (broken_.count(&clip)) return nullptr;
    std::string error;
    const std::string bytes = soundBytes(clip, error);
    ChunkPtr loaded(error.empty() ? loadChunk(bytes) : nullptr);
    if (!loaded) {
        broken_.insert(&clip);
        Log::line("Audio: cannot load clip '" + clip.name + "' from " + clip.file.string() + ": " +
                  (error.empty() ? Mix_GetError() : error));
        return nullptr;
    }
    return chunks_.emplace(&clip, std::move(loaded)).first->second.get();
}

Mix_Music* MixerAudio::music(const AudioClip& clip) {
    if (auto it = tracks_.find(&clip); it != tracks_.end()) return it->second.music.get();
    if (broken_.count(&clip)) return nullptr;
    std::string error;
    // The music streams from its bytes while it plays: they are put where they stay first.
    Track& track = tracks_[&clip];
    track.bytes = soundBytes(clip, error);
    if (error.empty())
        if (SDL_RWops* in = SDL_RWFromConstMem(track.bytes.data(), static_cast<int>(track.bytes.size())))
            track.music.reset(Mix_LoadMUS_RW(in, 1));
    if (!track.music) {
        tracks_.erase(&clip);
        broken_.insert(&clip);
        Log::line("Audio: cannot load music '" + clip.name + "' from " + clip.file.string() + ": " +
                  (error.empty() ? Mix_GetError() : error));
        return nullptr;
    }
    return track.music.get();
}

}  // namespace platform::sdl

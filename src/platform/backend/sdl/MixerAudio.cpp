#include "platform/backend/sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform::sdl {
namespace {

// Voices at once: music, dice, hops, captures and fireworks overlap, with room to spare.
constexpr int kChannels = 32;

int mixerVolume(float volume) { return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)); }

/// The file is opened and closed here: SDL_mixer left to close it itself forgets to when the file is
/// not a sound it knows.
Mix_Chunk* loadChunk(const std::string& file) {
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(in, 0);
    SDL_RWclose(in);
    return chunk;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open() {
    auto audio = std::make_unique<SubsystemGuard>(SDL_INIT_AUDIO);
    if (!audio->ok() || Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::line(std::string("Audio: no device (") + SDL_GetError() + ") - running silent");
        return nullptr;
    }
    const int channels = Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(audio), channels));
}

MixerAudio::MixerAudio(std::unique_ptr<SubsystemGuard> audio, int channels)
    : audio_(std::move(audio)), channelVoices_(static_cast<std::size_t>(std::max(channels, 0)), 0) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();  // chunks and tracks go before the device they play on
    tracks_.clear();
    Mix_CloseAudio();
}

int MixerAudio::play(const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoices_.size())) return 0;  // every voice busy
    Mix_Volume(channel, mixerVolume(volume));
    channelVoices_[static_cast<std::size_t>(channel)] = ++lastVoice_;
    return lastVoice_;
}

int MixerAudio::playMusic(const AudioClip& clip, bool loop, float volume) {
    Mix_Music* track = music(clip);
    if (!track) return 0;
    // The volume goes first: set after the start, the first buffer would still play at the old one.
    Mix_VolumeMusic(mixerVolume(volume));
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
        Log::line("Audio: cannot play music '" + clip.name + "': " + Mix_GetError());
        musicVoice_ = 0;
        return 0;
    }
    musicVoice_ = ++lastVoice_;
    return musicVoice_;
}

void MixerAudio::stop(int voice) {
    if (isMusicVoice(voice)) {
        Mix_HaltMusic();
        musicVoice_ = 0;
    } else if (const int channel = channelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudio::setVolume(int voice, float volume) {
    if (isMusicVoice(voice))
        Mix_VolumeMusic(mixerVolume(volume));
    else if (const int channel = channelOf(voice); channel >= 0)
        Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudio::isPlaying(int voice) const {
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
    ChunkPtr loaded(loadChunk(clip.file.string()));
    if (!loaded) {
        broken_.insert(&clip);
        Log::line("Audio: cannot load clip '" + clip.name + "' from " + clip.file.string() + ": " +
                  Mix_GetError());
        return nullptr;
    }
    return chunks_.emplace(&clip, std::move(loaded)).first->second.get();
}

Mix_Music* MixerAudio::music(const AudioClip& clip) {
    if (auto it = tracks_.find(&clip); it != tracks_.end()) return it->second.get();
    if (broken_.count(&clip)) return nullptr;
    MusicPtr loaded(Mix_LoadMUS(clip.file.string().c_str()));
    if (!loaded) {
        broken_.insert(&clip);
        Log::line("Audio: cannot load music '" + clip.name + "' from " + clip.file.string() + ": " +
                  Mix_GetError());
        return nullptr;
    }
    return tracks_.emplace(&clip, std::move(loaded)).first->second.get();
}

}  // namespace platform::sdl

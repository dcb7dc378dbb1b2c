#pragma once

namespace platform {

struct AudioClip;

/// Where sounds go: the mixer in the window, nowhere when headless.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    /// Starts a clip on a free voice; returns the voice (above 0), or 0 when it cannot play.
    virtual int play(const AudioClip& clip, bool loop, float volume) = 0;
    /// Starts a clip on the one music voice, streamed from its file, in place of whatever music
    /// played; returns its voice as play does. stop, setVolume and isPlaying take it like any other.
    virtual int playMusic(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void stop(int voice) = 0;
    /// 0 … 1; a muted source plays at 0.
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool isPlaying(int voice) const = 0;
};

/// Plays nothing: the headless engine and a machine without an audio device.
class SilentAudio : public AudioOut {
public:
    int play(const AudioClip&, bool, float) override { return ++lastVoice_; }
    int playMusic(const AudioClip&, bool, float) override { return ++lastVoice_; }
    void stop(int) override {}
    void setVolume(int, float) override {}
    bool isPlaying(int) const override { return false; }

private:
    int lastVoice_ = 0;  // voices are numbered so a stop can be told from a play
};

}  // namespace platform

// The mixer against SDL's disk audio driver: what the game plays lands in a raw file.

#include "platform/backend/sdl/MixerAudio.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlTestSupport.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace platform::sdl {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

/// Whether the raw output holds a sample other than silence.
bool heardSomething(const std::filesystem::path& raw) {
    // A file the driver has not created yet gives no bytes, so the answer is false rather than an
    // error and callers can poll from the start.
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Zero bytes count as silence, which fits signed samples, whose rest value is 0.
    for (char b : bytes)
        if (b != 0) return true;
    return false;
}

// Sends the mixer's output to a raw file in a folder of the test's own, and captures the log so a
// test can compare it line by line.
class MixerAudioTest : public ::testing::Test {
protected:
    // SDL reads these variables when the audio device is opened, so they must be set before a test
    // calls open or openInBackground.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", raw().c_str(), 1);
        Log::setEchoToStderr(false);
        // Drops what was logged earlier, because several tests compare the whole list of captured
        // lines.
        Log::takeCapturedLines();
    }
    // A test's local mixer is already destroyed when this runs, so the variables outlast the
    // device they chose.
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        Log::setEchoToStderr(true);
    }
    std::string raw() const { return (folder_.path() / "out.raw").string(); }
    /// Lets the driver write for up to a few seconds, until something is heard.
    bool waitForSound() const {
        // 250 rounds of 20 ms make the limit of 5000 ms. Only the delays are counted, not the time
        // spent reading the file, which is read from its start each round.
        for (int waited = 0; waited < 5000; waited += 20) {
            if (heardSomething(raw())) return true;
            SDL_Delay(20);
        }
        return false;
    }

    /// Waits until the device opened in the background is open or has failed (the window asks
    /// once a frame; nothing waiting is started before it asks).
    static void finishOpening(MixerAudio& audio) {
        for (int waited = 0; waited < 5000 && !audio.finishOpening(); waited += 5) SDL_Delay(5);
        // Asks once more after the loop, so the mixer has to go on answering true once it has done
        // so. A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(audio.finishOpening()) << "the device neither opened nor failed";
    }

    // The fixture's members outlive the mixer a test holds in a local variable, so clips stay
    // valid for as long as it may play them.
    support::TempDir folder_;
    Assets assets_{{DT_SOURCE_ASSETS}};
};

TEST_F(MixerAudioTest, PlayedClipIsHeard) {
    const auto audio = MixerAudio::open();
    ASSERT_TRUE(audio) << ::testing::PrintToString(Log::takeCapturedLines());
    const int voice = audio->play(*assets_.clip("roll"), false, 1.0f);
    // Voices are positive; 0 is the answer for a clip that could not be loaded.
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(audio->isPlaying(voice));
    EXPECT_TRUE(waitForSound()) << "only silence reached " << raw();
}

// A voice names one playing of a sound, not the channel it runs on. Were it just the channel, a
// late stop or volume change would hit whichever sound came next.
TEST_F(MixerAudioTest, StoppingAnEndedVoiceLeavesTheSoundThatTookItsChannel) {
    const auto audio = MixerAudio::open();
    ASSERT_TRUE(audio);
    const int first = audio->play(*assets_.clip("click"), false, 1.0f);
    audio->stop(first);
    EXPECT_FALSE(audio->isPlaying(first));

    // Looped, so it cannot run out by itself before the checks below; if it were silent there, the
    // old voice would be to blame.
    const int second = audio->play(*assets_.clip("roll"), true, 0.5f);  // the channel "click" had
    EXPECT_NE(second, first);
    audio->stop(first);
    audio->setVolume(first, 0);
    EXPECT_TRUE(audio->isPlaying(second));
    audio->stop(second);
    EXPECT_FALSE(audio->isPlaying(second));
}

// Music has one stream: a second track ends the first, even when both come from the same clip, and
// gets a voice of its own. Effects run beside it.
TEST_F(MixerAudioTest, MusicStreamIsHeardAndAnotherTrackTakesItOver) {
    const auto audio = MixerAudio::open();
    ASSERT_TRUE(audio);
    const int first = audio->playMusic(*assets_.clip("music"), true, 1.0f);
    EXPECT_GT(first, 0);
    EXPECT_TRUE(audio->isPlaying(first));
    EXPECT_TRUE(waitForSound()) << "only silence reached " << raw();

    // Played between the two tracks, so that its voice is neither music voice and can be stopped
    // while the second track runs.
    const int effect = audio->play(*assets_.clip("click"), false, 1.0f);
    const int second = audio->playMusic(*assets_.clip("music"), true, 0.5f);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio->isPlaying(first));
    audio->stop(first);  // an old music voice leaves the new track alone
    audio->setVolume(first, 0);
    EXPECT_TRUE(audio->isPlaying(second));
    audio->stop(effect);  // and an effect's voice leaves the music alone
    EXPECT_TRUE(audio->isPlaying(second));
    audio->stop(second);
    EXPECT_FALSE(audio->isPlaying(second));
}

TEST_F(MixerAudioTest, ClipThatCannotLoadIsSkippedAndLoggedOnce) {
    const auto audio = MixerAudio::open();
    ASSERT_TRUE(audio);
    const auto file = folder_.path() / "broken.wav";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the mixer reads it.
    std::ofstream(file) << "not a sound";
    const AudioClip broken{"broken", file};
    // Three attempts, as effect, loop and music, give 0 each time but only one log line: a failure
    // met by play also keeps playMusic quiet for the same clip.
    EXPECT_EQ(audio->play(broken, false, 1.0f), 0);
    EXPECT_EQ(audio->play(broken, true, 1.0f), 0);
    EXPECT_EQ(audio->playMusic(broken, true, 1.0f), 0);
    EXPECT_THAT(Log::takeCapturedLines(),
                ElementsAre(StartsWith("Audio: cannot load clip 'broken' from " + file.string())));

    // A new clip over the same file has no failure remembered, so this time playMusic is the first
    // to fail and the line speaks of music. The earlier line is gone, as taking the lines empties
    // the list.
    const AudioClip brokenTrack{"broken-track", file};
    EXPECT_EQ(audio->playMusic(brokenTrack, true, 1.0f), 0);
    EXPECT_EQ(audio->playMusic(brokenTrack, true, 1.0f), 0);
    EXPECT_THAT(Log::takeCapturedLines(),
                ElementsAre(StartsWith("Audio: cannot load music 'broken-track' from " + file.string())));
}

/// A pipe in place of a sound once hung the game, and a sparse file of gigabytes was read whole: both
/// are refused through the one reader of data files, naming the file, as clip and as music.
TEST_F(MixerAudioTest, ASoundThatIsNoPlainFileOrFarTooBigIsRefusedNamingIt) {
    const auto audio = MixerAudio::open();
    ASSERT_TRUE(audio);
    const auto pipe = folder_.path() / "pipe.wav";
    // Opening a pipe to read normally blocks until someone opens it to write, and nobody does
    // here; a mixer that simply opened it would hang this test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const auto vast = folder_.path() / "vast.wav";
    { std::ofstream touch(vast); }
    // Sets the length to 3 GiB (3 * 2^30 = 3221225472 bytes) without writing any data; where the
    // file system supports sparse files it takes hardly any disk space.
    std::filesystem::resize_file(vast, std::uintmax_t{3} << 30);
    // Each clip is its own object: the mixer remembers by clip which ones failed.
    const AudioClip clips[] = {{"clip", pipe}, {"clip", vast}}, tracks[] = {{"track", pipe}, {"track", vast}};
    // Runs parallel to clips and tracks: entry 0 is the reason expected for the pipe, entry 1 for
    // the vast file.
    const char* says[] = {"not a regular file", "more than"};
    for (int k = 0; k < 2; ++k) {
        const std::string file = clips[k].file.string();
        SCOPED_TRACE(file);
        EXPECT_EQ(audio->play(clips[k], false, 1.0f), 0);
        EXPECT_EQ(audio->playMusic(tracks[k], true, 1.0f), 0);
        // Taken in every round, so the second round sees the lines of its own file only.
        EXPECT_THAT(Log::takeCapturedLines(),
                    ElementsAre(AllOf(StartsWith("Audio: cannot load clip 'clip' from " + file), HasSubstr(says[k])),
                                AllOf(StartsWith("Audio: cannot load music 'track' from " + file), HasSubstr(says[k]))));
    }
}

// A request made before the device is open is kept, with its voice and latest volume, and carried
// out by the call that finds the device open.
TEST_F(MixerAudioTest, MusicAskedForWhileTheDeviceOpensIsHeardOnceItIsOpen) {
    const auto audio = MixerAudio::openInBackground();
    const int track = audio->playMusic(*assets_.clip("music"), true, 0.2f);
    EXPECT_GT(track, 0);
    EXPECT_TRUE(audio->isPlaying(track)) << "on its way";
    audio->setVolume(track, 1.0f);  // the volume it starts with is the last one given
    finishOpening(*audio);

    EXPECT_TRUE(audio->isPlaying(track));
    // Asks SDL_mixer itself, since isPlaying was already true while nothing could sound yet.
    EXPECT_TRUE(Mix_PlayingMusic());
    // An argument of -1 reads the volume without changing it. Full volume is 128; had the first
    // 0.2 been kept, it would be about 25.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_TRUE(waitForSound()) << "only silence reached " << raw();
    audio->stop(track);  // the voice it was given before the device opened is the one that plays
    EXPECT_FALSE(Mix_PlayingMusic());
}

// Of five requests made early, two survive: the loop nobody stopped and the later track. A
// one-shot is dropped at once, a stopped loop is forgotten, and a later track replaces an earlier
// one.
TEST_F(MixerAudioTest, WhileTheDeviceOpensOnlyTheLastTrackAndLoopsNotStoppedStartLater) {
    const auto audio = MixerAudio::openInBackground();
    const int click = audio->play(*assets_.clip("click"), false, 1.0f);
    const int loop = audio->play(*assets_.clip("roll"), true, 1.0f);
    const int stoppedLoop = audio->play(*assets_.clip("roll"), true, 1.0f);
    const int firstTrack = audio->playMusic(*assets_.clip("music"), true, 1.0f);
    const int lastTrack = audio->playMusic(*assets_.clip("music"), false, 1.0f);
    audio->stop(stoppedLoop);
    EXPECT_FALSE(audio->isPlaying(click)) << "a sound played once is dropped, not played late";
    EXPECT_FALSE(audio->isPlaying(firstTrack)) << "taken over by the later track";
    finishOpening(*audio);

    EXPECT_FALSE(audio->isPlaying(click));
    EXPECT_TRUE(audio->isPlaying(loop));
    EXPECT_FALSE(audio->isPlaying(stoppedLoop));
    // With -1 this counts the channels in use. Music does not run on a channel, so the last track
    // adds nothing to the 1.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the one loop still wanted, and nothing else";
    EXPECT_FALSE(audio->isPlaying(firstTrack));
    EXPECT_TRUE(audio->isPlaying(lastTrack));
    const int next = audio->play(*assets_.clip("click"), false, 1.0f);
    // Numbering goes on past the early voices, dropped ones included, so a caller still holding
    // one cannot reach a newer sound with it.
    EXPECT_GT(next, lastTrack) << "voices given out before the device opened are never given again";
}

TEST_F(MixerAudioTest, MusicStoppedBeforeTheDeviceOpensNeverStarts) {
    const auto audio = MixerAudio::openInBackground();
    const int track = audio->playMusic(*assets_.clip("music"), true, 1.0f);
    // Stopping has to withdraw the waiting request itself, as there is no stream to halt yet.
    audio->stop(track);
    EXPECT_FALSE(audio->isPlaying(track));
    finishOpening(*audio);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MixerAudioTest, NoDeviceFoundInTheBackgroundMeansSilenceFromThen) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const auto audio = MixerAudio::openInBackground();
    // Whether a device exists may not be known yet, so the request is accepted and only falls
    // silent once opening has failed.
    const int track = audio->playMusic(*assets_.clip("music"), true, 1.0f);
    // The helper is satisfied by failure as well: finishOpening answers true when the attempt is
    // over, not only when it succeeded.
    finishOpening(*audio);
    EXPECT_FALSE(audio->isPlaying(track));
    // A loop would not end by itself, so isPlaying being false below shows that it never started.
    const int later = audio->play(*assets_.clip("click"), true, 1.0f);
    EXPECT_GT(later, track) << "silent voices are still told apart";
    EXPECT_FALSE(audio->isPlaying(later));
    audio->stop(later);
    const auto lines = Log::takeCapturedLines();
    // One line covers the failed opening and all later requests. The assertion also guards the
    // index below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], StartsWith("Audio: no device ("));
}

TEST_F(MixerAudioTest, ClosedBeforeAnyFrameAskedWhetherTheDeviceIsOpen) {
    auto audio = MixerAudio::openInBackground();
    audio->playMusic(*assets_.clip("music"), true, 1.0f);
    // finishOpening has not been called at this point, so the destructor alone must deal with an
    // opening still under way and a track still waiting.
    audio.reset();  // the opener is waited for, and what it opened is closed
    // Mix_QuerySpec returns how many times the device is open, so 0 means each opening was matched
    // by a close.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the device was left open";
}

// Opened directly, a missing device shows as a null pointer, which callers must check; opened in
// the background, there is an object that hands out silent voices.
TEST_F(MixerAudioTest, NoDeviceMeansSilenceNotAFailure) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(MixerAudio::open(), nullptr);
    const auto lines = Log::takeCapturedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], StartsWith("Audio: no device ("));
    EXPECT_THAT(lines[0], HasSubstr(") - running silent"));
}

}  // namespace
}  // namespace platform::sdl

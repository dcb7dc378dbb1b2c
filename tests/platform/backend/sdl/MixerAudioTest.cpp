// The mixer against SDL's disk audio driver: what the game plays lands in a raw file.

#include "platform/backend/sdl/MixerAudio.h"

#include <stdlib.h>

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

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

/// Whether the raw output holds a sample other than silence.
bool heardSomething(const std::filesystem::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (char b : bytes)
        if (b != 0) return true;
    return false;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", raw().c_str(), 1);
        Log::setEchoToStderr(false);
        Log::takeCapturedLines();
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        Log::setEchoToStderr(true);
    }
    std::string raw() const { return (folder_.path() / "out.raw").string(); }
    /// Lets the driver write for up to a few seconds, until something is heard.
    bool waitForSound() const {
        for (int waited = 0; waited < 5000; waited += 20) {
            if (heardSomething(raw())) return true;
            SDL_Delay(20);
        }
        return false;
    }

    support::TempDir folder_;
    Assets assets_{{DT_SOURCE_ASSETS}};
};

TEST_F(MixerAudioTest, PlayedClipIsHeard) {
    const auto audio = MixerAudio::open();
    ASSERT_TRUE(audio) << ::testing::PrintToString(Log::takeCapturedLines());
    const int voice = audio->play(*assets_.clip("roll"), false, 1.0f);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(audio->isPlaying(voice));
    EXPECT_TRUE(waitForSound()) << "only silence reached " << raw();
}

TEST_F(MixerAudioTest, StoppingAnEndedVoiceLeavesTheSoundThatTookItsChannel) {
    const auto audio = MixerAudio::open();
    ASSERT_TRUE(audio);
    const int first = audio->play(*assets_.clip("click"), false, 1.0f);
    audio->stop(first);
    EXPECT_FALSE(audio->isPlaying(first));

    const int second = audio->play(*assets_.clip("roll"), true, 0.5f);  // the channel "click" had
    EXPECT_NE(second, first);
    audio->stop(first);
    audio->setVolume(first, 0);
    EXPECT_TRUE(audio->isPlaying(second));
    audio->stop(second);
    EXPECT_FALSE(audio->isPlaying(second));
}

TEST_F(MixerAudioTest, MusicStreamIsHeardAndAnotherTrackTakesItOver) {
    const auto audio = MixerAudio::open();
    ASSERT_TRUE(audio);
    const int first = audio->playMusic(*assets_.clip("music"), true, 1.0f);
    EXPECT_GT(first, 0);
    EXPECT_TRUE(audio->isPlaying(first));
    EXPECT_TRUE(waitForSound()) << "only silence reached " << raw();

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
    std::ofstream(file) << "not a sound";
    const AudioClip broken{"broken", file};
    EXPECT_EQ(audio->play(broken, false, 1.0f), 0);
    EXPECT_EQ(audio->play(broken, true, 1.0f), 0);
    EXPECT_EQ(audio->playMusic(broken, true, 1.0f), 0);
    EXPECT_THAT(Log::takeCapturedLines(),
                ElementsAre(StartsWith("Audio: cannot load clip 'broken' from " + file.string())));

    const AudioClip brokenTrack{"broken-track", file};
    EXPECT_EQ(audio->playMusic(brokenTrack, true, 1.0f), 0);
    EXPECT_EQ(audio->playMusic(brokenTrack, true, 1.0f), 0);
    EXPECT_THAT(Log::takeCapturedLines(),
                ElementsAre(StartsWith("Audio: cannot load music 'broken-track' from " + file.string())));
}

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

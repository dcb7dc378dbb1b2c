// The table music really plays: the music player and the music switch over SDL_mixer on SDL's disk
// audio driver, across a scene that brings a second player.

#include <SDL_mixer.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "app/audio/MusicPlayer.h"
#include "game/state/MatchState.h"
#include "platform/backend/sdl/MixerAudio.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

class MusicOnTheMixerTest : public support::EngineHarness {
protected:
    MusicOnTheMixerTest() : EngineHarness(support::fixtureDir("audio")) {}
    void SetUp() override {
        EngineHarness::SetUp();
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (folder_.path() / "out.raw").c_str(), 1);
        AppController::isMusic = true;
        mixer_ = openMixer();
        ASSERT_TRUE(mixer_);
        start().setAudio(mixer_.get());
    }
    virtual std::unique_ptr<platform::sdl::MixerAudio> openMixer() { return platform::sdl::MixerAudio::open(); }
    void TearDown() override {
        EngineHarness::TearDown();  // the scenes end before the mixer they play on
        mixer_.reset();
        AppController::isMusic = true;
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    void pressMusicSwitch() {
        ASSERT_TRUE(engine_->pressButton(node("Canvas/MusicButton")));
        steps(1);
    }

    support::TempDir folder_;
    std::unique_ptr<platform::sdl::MixerAudio> mixer_;
};

TEST_F(MusicOnTheMixerTest, TrackPlaysOnTheMusicStreamAcrossScenesAndFollowsTheSwitch) {
    load(1);
    steps(1);
    EXPECT_TRUE(Mix_PlayingMusic()) << "a fresh launch plays the track";

    pressMusicSwitch();
    EXPECT_FALSE(Mix_PlayingMusic());

    load(2);
    steps(2);
    EXPECT_FALSE(Mix_PlayingMusic()) << "the match's own player must not start the track";
    EXPECT_EQ(MusicPlayer::Instance->node()->name(), "BgMusic");

    pressMusicSwitch();
    EXPECT_TRUE(Mix_PlayingMusic()) << "switched on again in the match, the surviving track plays";
}

TEST_F(MusicOnTheMixerTest, TrackKeepsPlayingThroughASceneChange) {
    load(1);
    steps(1);
    load(2);
    steps(30);
    EXPECT_TRUE(Mix_PlayingMusic());
}

/// The window's way: the sound card is still being opened while the first screens run.
class MusicOnALateMixerTest : public MusicOnTheMixerTest {
protected:
    std::unique_ptr<platform::sdl::MixerAudio> openMixer() override {
        return platform::sdl::MixerAudio::openInBackground();
    }
    /// What the window does at the start of each frame, until the device is open.
    void finishOpening() {
        for (int waited = 0; waited < 5000 && !mixer_->finishOpening(); waited += 5) SDL_Delay(5);
        ASSERT_TRUE(mixer_->finishOpening()) << "the device neither opened nor failed";
    }
};

TEST_F(MusicOnALateMixerTest, TrackAskedForBeforeTheDeviceOpensStartsWhenItDoes) {
    load(1);
    steps(1);
    finishOpening();
    EXPECT_TRUE(Mix_PlayingMusic()) << "the track of a fresh launch, late but not lost";

    pressMusicSwitch();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MusicOnALateMixerTest, SwitchTurnedOffBeforeTheDeviceOpensKeepsItQuiet) {
    load(1);
    steps(1);
    pressMusicSwitch();
    finishOpening();
    EXPECT_FALSE(Mix_PlayingMusic());

    load(2);
    steps(2);
    EXPECT_FALSE(Mix_PlayingMusic());
    pressMusicSwitch();
    EXPECT_TRUE(Mix_PlayingMusic()) << "switched on again, the track plays";
}

}  // namespace
}  // namespace game

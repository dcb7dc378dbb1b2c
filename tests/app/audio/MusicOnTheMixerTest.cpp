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
        mixer_ = platform::sdl::MixerAudio::open();
        ASSERT_TRUE(mixer_);
        start().setAudio(mixer_.get());
    }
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

}  // namespace
}  // namespace game

// The window's frames on the software renderer (SDL's dummy video driver: no screen needed): a
// still screen presents nothing and waits, a tap after such a wait is handled in the very next
// frame, and a minimised window draws nothing and holds the game's clocks.

#include <SDL.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/WindowFrames.h"
#include "platform/input/Input.h"

namespace platform::sdl::test {
namespace {

constexpr int kWidth = 90, kHeight = 160;

// Fields not set here stay zero, the window id among them.
SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

// The button state follows from the event type, and the position is the middle of the window, (45,
// 80).
SDL_Event leftButton(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = kWidth / 2, e.button.y = kHeight / 2;
    return e;
}

class WindowFramesTest : public ::testing::Test {
protected:
    // The driver is chosen when the video subsystem starts, so the variable must be set first.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window_.reset(SDL_CreateWindow("frames", 0, 0, kWidth, kHeight, 0));
        ASSERT_TRUE(window_) << SDL_GetError();
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        ASSERT_TRUE(renderer_) << SDL_GetError();
        // Creating a window queues events of its own; left there, they could end a wait or cause a
        // redraw that a test would take for its own doing.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine_ = renderEngine(prefs_, kWidth, kHeight);
        engine_->loadScene(0);  // a still picture
        frames_ = std::make_unique<WindowFrames>(*engine_, window_.get(), renderer_.get(), nullptr);
    }
    void TearDown() override {
        // Taken down in the reverse order of making: the frames were given the engine, window and
        // renderer, and the renderer belongs to the window.
        frames_.reset();
        engine_.reset();
        renderer_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        ::unsetenv("SDL_VIDEODRIVER");
    }

    // SDL copies the event into its queue, so passing a local is fine. It returns 1 when queued, 0
    // when filtered out and a negative number on error.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    /// Frames until the screen stands still (the first is drawn whole, a new screen's next one
    /// may still differ).
    void settle() {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(frames_->runFrame());
        // Tests that count presents or wait for input start from here; a redraw still due would
        // blur what they measure.
        ASSERT_FALSE(frames_->presentedLast());
    }

    support::TempDir prefs_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<WindowFrames> frames_;
};

TEST_F(WindowFramesTest, AStillScreenIsPresentedOnceAndThenWaitsForWhatComes) {
    ASSERT_TRUE(frames_->runFrame());
    EXPECT_TRUE(frames_->presentedLast());
    settle();
    // Counted after settling, so the five frames below must add nothing at all.
    const auto presents = frames_->presents();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(frames_->runFrame());
        EXPECT_FALSE(frames_->presentedLast());
        EXPECT_GT(frames_->idleSeconds(), 0) << "a still screen waits between frames";
        EXPECT_LE(frames_->idleSeconds(), 0.1) << "but steps the game at least this often";
    }
    EXPECT_EQ(frames_->presents(), presents);
}

TEST_F(WindowFramesTest, ATapAfterAWaitIsHandledInTheNextFrame) {
    settle();
    // Press and release are both queued before a frame runs, as with a tap made during a wait.
    push(leftButton(SDL_MOUSEBUTTONDOWN));
    push(leftButton(SDL_MOUSEBUTTONUP));
    EXPECT_TRUE(frames_->waitForNextFrame()) << "the tap ends the wait";
    ASSERT_TRUE(frames_->runFrame());
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    // The release is held back for a second frame. If both were handled in one, the game would see
    // no frame in which the touch began.
    ASSERT_TRUE(frames_->runFrame());
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
}

TEST_F(WindowFramesTest, AMinimisedWindowDrawsNothingAndHoldsTheClocksUntilItIsBack) {
    settle();
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // The event is only queued so far, so this is the time before any frame has learned of the
    // minimising.
    const double before = engine_->unscaledTime();
    const auto presents = frames_->presents();
    for (int i = 0; i < 3; ++i) {
        // Lets real time pass, about 60 ms over the three rounds, so a clock still running would
        // show in the exact comparison below.
        SDL_Delay(20);
        ASSERT_TRUE(frames_->runFrame());
    }
    EXPECT_EQ(engine_->unscaledTime(), before);
    EXPECT_EQ(frames_->presents(), presents);
    EXPECT_GE(frames_->idleSeconds(), 1.0) << "out of sight the loop hardly wakes";

    SDL_Delay(20);
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    ASSERT_TRUE(frames_->runFrame());
    EXPECT_TRUE(frames_->presentedLast()) << "back in sight it is drawn at once";
    // The frame that brings the window back still adds nothing, though at least 80 ms have gone
    // by; the clock moves again from the frame after it.
    EXPECT_EQ(engine_->unscaledTime(), before) << "the time away is no leap of the clock";
    SDL_Delay(20);
    ASSERT_TRUE(frames_->runFrame());
    EXPECT_GT(engine_->unscaledTime(), before);
}

// A false result from runFrame is the signal to leave the loop, which is why the other tests
// assert that it is true.
TEST_F(WindowFramesTest, TheLoopEndsWhenTheWindowIsClosed) {
    push(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(frames_->runFrame());
}

}  // namespace
}  // namespace platform::sdl::test

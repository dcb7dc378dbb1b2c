// SDL events, pushed into SDL's own queue with the dummy video driver, become the engine's input.

#include "platform/backend/sdl/EventTranslator.h"

#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform::sdl {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A high-DPI window: 360 x 640 in window coordinates, 720 x 1280 drawable pixels.
constexpr int kWindowW = 360, kWindowH = 640, kPixelsW = 720, kPixelsH = 1280;

// Positions are in window coordinates, as SDL reports the mouse. The default source 0 stands for
// an ordinary mouse; passing SDL_TOUCH_MOUSEID makes the click one that SDL derives from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, not in its coordinates: 0.25, 0.5 becomes
// 180,640 in a 720 x 1280 drawable. All fingers share one touch device, so only the finger id
// tells them apart.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The key symbol is looked up from the scancode through SDL's keymap, so the two agree as they
// would in a real key event.
SDL_Event key(Uint32 type, SDL_Scancode scancode, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    return e;
}

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

/// "finger phase x,y" per touch, in order: easy to read in a failure.
std::vector<std::string> describe(const std::vector<Touch>& touches) {
    // The order of the touches is kept, not sorted by finger, so the expected lists check the
    // order as well.
    std::vector<std::string> out;
    for (const Touch& t : touches) {
        std::ostringstream s;
        s << t.fingerId << " " << phaseName(t.phase) << " " << t.position.x << "," << t.position.y;
        out.push_back(s.str());
    }
    return out;
}

class EventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // This and the driver variable come before the video subsystem starts, because SDL picks
        // its video driver at that moment.
        setInputHints();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Starting video may queue events of its own; they are dropped so that the first frame of
        // a test holds only what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The drawable is twice the window in both directions, so the mouse at 50,100 is expected
        // as a touch at 100,200.
        translator_.setSizes(kWindowW, kWindowH, kPixelsW, kPixelsH);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ::unsetenv("SDL_VIDEODRIVER");
    }

    /// Pushes the events through SDL's queue and takes the frame they make.
    InputFrame frameOf(const std::vector<SDL_Event>& events) {
        // The loop takes a copy because SDL_PushEvent wants a non-const pointer; SDL copies the
        // event into its queue. A result of 1 means it was queued, while 0 means an event filter
        // dropped it, so the check catches that too.
        for (SDL_Event e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        // An empty list still makes a frame: nothing is pumped, but taking the frame moves held
        // fingers on, for example from Began to Stationary.
        pumpEvents(translator_);
        return translator_.takeFrame();
    }
    std::vector<std::string> touchesOf(const std::vector<SDL_Event>& events) {
        return describe(frameOf(events).touches);
    }

    // Fingers held, the pause state and the hidden state live on in here between calls of frameOf,
    // so consecutive calls within a test read as consecutive frames.
    EventTranslator translator_;
};

TEST_F(EventTranslatorTest, OneFrameOfEventsReachesTheEngineAsTheseTouches) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> touches;
    };
    const Case cases[] = {
        {"left button is finger 0, in drawable pixels",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 50, 100)},
         {"0 Began 100,200"}},
        {"right button is no touch", {mouseButton(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_BUTTON_RIGHT)}, {}},
        {"mouse moving with no button held is no touch", {mouseMotion(10, 10)}, {}},
        {"two fingers are two touches",
         {finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 9, 0.75f, 0.25f)},
         {"0 Began 180,640", "1 Began 540,320"}},
        {"a touch's own mouse click is not a second touch",
         {finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {"0 Began 360,640"}},
    };
    // Declared before the engine so that the folder is removed only after the engine using it is
    // gone.
    support::TempDir prefs;
    auto engine = test::renderEngine(prefs, kPixelsW, kPixelsH);
    engine->loadScene(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Most cases leave a button or finger down, which would show up as a held touch in the
        // next case. A new translator starts without any, but also without the sizes, so these are
        // set again.
        translator_ = EventTranslator{};
        translator_.setSizes(kWindowW, kWindowH, kPixelsW, kPixelsH);
        // The input is handed over before the step, and the touches are read after it through
        // Input, so the case covers the way through the engine and not just the translator.
        engine->setInput(frameOf(c.events));
        engine->step(1.0f / 60.0f);
        EXPECT_EQ(describe(Input::touches()), c.touches);
    }
}

// The rows are one continuous story on one translator, so inserting or reordering a row changes
// what the later ones must expect. A motion event to the place where the finger already is counts
// as Stationary, and a release reports its own position: up at 40,20 gives Ended at 80,40. Finger
// 0 is free again after its Ended frame, so SDL's finger 6 takes that id, yet it is listed after
// finger 1, which began earlier.
TEST_F(EventTranslatorTest, HeldFingerGoesThroughItsPhasesFrameByFrame) {
    struct Frame {
        std::vector<SDL_Event> events;
        std::vector<std::string> touches;
    };
    const Frame frames[] = {
        {{mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)}, {"0 Began 20,40"}},
        {{}, {"0 Stationary 20,40"}},
        {{mouseMotion(30, 20)}, {"0 Moved 60,40"}},
        {{mouseMotion(30, 20)}, {"0 Stationary 60,40"}},
        {{finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)}, {"0 Stationary 60,40", "1 Began 360,640"}},
        {{mouseButton(SDL_MOUSEBUTTONUP, 40, 20)}, {"0 Ended 80,40", "1 Stationary 360,640"}},
        {{finger(SDL_FINGERDOWN, 6, 0.0f, 0.0f)},
         {"1 Stationary 360,640", "0 Began 0,0"}},  // the lowest free id
        {{finger(SDL_FINGERUP, 5, 0.5f, 0.5f), finger(SDL_FINGERUP, 6, 0.0f, 0.0f)},
         {"1 Ended 360,640", "0 Ended 0,0"}},
        {{}, {}},
    };
    int n = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE("frame " + std::to_string(++n));
        EXPECT_EQ(touchesOf(f.events), f.touches);
    }
}

// Both events arrive in one frame, but a touch shows one phase per frame. The Began is reported
// first and the Ended is held back for the next frame, although that one has no events; only then
// is the touch gone.
TEST_F(EventTranslatorTest, PressAndReleaseBetweenTwoFramesIsStillAPress) {
    EXPECT_THAT(touchesOf({mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), mouseButton(SDL_MOUSEBUTTONUP, 5, 5)}),
                ElementsAre("0 Began 10,10"));
    EXPECT_THAT(touchesOf({}), ElementsAre("0 Ended 10,10"));
    EXPECT_THAT(touchesOf({}), IsEmpty());
}

TEST_F(EventTranslatorTest, LosingTheFocusCancelsHeldFingersAndPausesOnce) {
    EXPECT_THAT(touchesOf({mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5)}), ElementsAre("0 Began 10,10"));
    // Focus lost and minimised arrive together, yet the pause list below has a single entry: only
    // a change of state is recorded, not each event that asks for it.
    EXPECT_THAT(touchesOf({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED)}),
                ElementsAre("0 Canceled 10,10"));
    EXPECT_THAT(translator_.takePauseChanges(), ElementsAre(true));
    // The finger was dropped when it was canceled, so the late button release finds nothing to
    // end.
    EXPECT_THAT(touchesOf({mouseButton(SDL_MOUSEBUTTONUP, 5, 5)}), IsEmpty());  // its release is no tap

    // The way back works alike: two events, one resume.
    frameOf({window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_THAT(translator_.takePauseChanges(), ElementsAre(false));
    SDL_Event background{}, foreground{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    // Leaving and returning within one frame must yield both changes in order, not cancel out. The
    // focus event at the end adds nothing, as the app is already resumed.
    frameOf({background, foreground, window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_THAT(translator_.takePauseChanges(), ElementsAre(true, false));
}

// Out of sight nothing is drawn; back in sight the window is drawn whole, as what it showed may
// be lost. Losing the focus alone hides nothing.
TEST_F(EventTranslatorTest, MinimisingHidingAndTheBackgroundHideTheWindowUntilItIsBack) {
    SDL_Event background{}, foreground{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool hidden, redrawWhole;
    };
    // Each row builds on the state left by the one before. Gaining the focus in the third row
    // leaves the window hidden because the second row minimised it, and only the restore after it
    // brings it back.
    const Case cases[] = {
        {"losing the focus", {window(SDL_WINDOWEVENT_FOCUS_LOST)}, false, false},
        {"minimised", {window(SDL_WINDOWEVENT_MINIMIZED)}, true, false},
        {"still minimised, the focus back", {window(SDL_WINDOWEVENT_FOCUS_GAINED)}, true, false},
        {"restored", {window(SDL_WINDOWEVENT_RESTORED)}, false, true},
        {"hidden", {window(SDL_WINDOWEVENT_HIDDEN)}, true, false},
        {"shown", {window(SDL_WINDOWEVENT_SHOWN)}, false, true},
        {"exposed", {window(SDL_WINDOWEVENT_EXPOSED)}, false, true},
        {"resized", {window(SDL_WINDOWEVENT_SIZE_CHANGED)}, false, true},
        {"nothing", {}, false, false},
        {"the phone's app goes to the background", {background}, true, false},
        {"and comes back", {foreground}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The input frame itself is of no interest here; the call is needed to pump the events
        // into the translator.
        frameOf(c.events);
        EXPECT_EQ(translator_.hidden(), c.hidden);
        // Reading the flag clears it, so a whole redraw is asked for once per cause; the second
        // read must already be false.
        EXPECT_EQ(translator_.takeRedrawWhole(), c.redrawWhole);
        EXPECT_FALSE(translator_.takeRedrawWhole()) << "told once";
    }
}

TEST_F(EventTranslatorTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool down, up;
    };
    const Case cases[] = {
        {"Escape pressed", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), true, false},
        {"Escape released", key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), false, true},
        {"back pressed", key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), true, false},
        {"back released", key(SDL_KEYUP, SDL_SCANCODE_AC_BACK), false, true},
        {"Escape held down (key repeat)", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true), false, false},
        {"another key", key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The back key has its own flags in the frame, separate from the list of game keys. A
        // repeat sets neither flag, so holding Escape counts as one press.
        const InputFrame frame = frameOf({c.event});
        EXPECT_EQ(frame.backDown, c.down);
        EXPECT_EQ(frame.backUp, c.up);
        EXPECT_FALSE(frameOf({}).backDown || frameOf({}).backUp) << "the key event lasts one frame";
    }
}

TEST_F(EventTranslatorTest, TheGamesKeysReachTheEngineOnceEach) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<KeyPress> down;
        std::vector<Key> up;
    };
    // Repeats are let through for Tab and the arrow, which move along, but not for Enter, which
    // would otherwise act again and again while held. The keypad's keys give the same values as
    // the main ones, and Shift is carried in the second member of the key press.
    const Case cases[] = {
        {"Space", key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), {{Key::Space}}, {}},
        {"Enter", key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), {{Key::Enter}}, {}},
        {"the keypad's Enter", key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER), {{Key::Enter}}, {}},
        {"Shift+Tab", key(SDL_KEYDOWN, SDL_SCANCODE_TAB, false, KMOD_LSHIFT), {{Key::Tab, true}}, {}},
        {"Tab held down walks on", key(SDL_KEYDOWN, SDL_SCANCODE_TAB, true), {{Key::Tab}}, {}},
        {"an arrow held down walks on", key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true), {{Key::Left}}, {}},
        {"Enter held down acts once", key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, true), {}, {}},
        {"the keypad's 2", key(SDL_KEYDOWN, SDL_SCANCODE_KP_2), {{Key::Two}}, {}},
        {"3", key(SDL_KEYDOWN, SDL_SCANCODE_3), {{Key::Three}}, {}},
        {"the keypad's 6", key(SDL_KEYDOWN, SDL_SCANCODE_KP_6), {{Key::Six}}, {}},
        {"1 released", key(SDL_KEYUP, SDL_SCANCODE_1), {}, {Key::One}},
        {"Escape is the back key only", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), {}, {}},
        {"a key the game does not use", key(SDL_KEYDOWN, SDL_SCANCODE_F1), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The presses and releases are compared as whole lists, so a key reported twice or in the
        // wrong list fails the case. Escape must leave both empty, as it is reported through the
        // back flags.
        const InputFrame frame = frameOf({c.event});
        EXPECT_EQ(frame.keysDown, c.down);
        EXPECT_EQ(frame.keysUp, c.up);
        EXPECT_TRUE(frameOf({}).keysDown.empty()) << "the key event lasts one frame";
    }
}

TEST_F(EventTranslatorTest, ClosingTheWindowQuits) {
    // An ordinary event goes first, to show that the request is not set merely by pumping events.
    frameOf({mouseMotion(1, 1)});
    EXPECT_FALSE(translator_.quitRequested());
    frameOf({window(SDL_WINDOWEVENT_CLOSE)});
    EXPECT_TRUE(translator_.quitRequested());

    // The first translator already reports a quit, so it could not show that SDL_QUIT works too; a
    // new one starts with no request.
    EventTranslator other;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // No frame is taken here: pumping the events alone is enough to set the request.
    pumpEvents(other);
    EXPECT_TRUE(other.quitRequested());
}

}  // namespace
}  // namespace platform::sdl

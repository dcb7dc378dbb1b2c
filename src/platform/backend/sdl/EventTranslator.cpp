/*
 * Sorts SDL events into state that builds up between frames: a list of fingers, a pending frame of
 * key events, a list of pause changes and a few flags. Events come in through `handle`; the
 * `take...` calls hand the result over and reset it. Press, move and release only set flags on a
 * finger, and `nextPhase` turns those into one phase per finger per frame. Positions become
 * drawable pixels on arrival, so `setSizes` has to be called before the events that rely on a new
 * size.
 */
#include "platform/backend/sdl/EventTranslator.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::sdl {
namespace {

bool isBackKey(const SDL_KeyboardEvent& key) {
    return key.keysym.scancode == SDL_SCANCODE_ESCAPE || key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
           key.keysym.sym == SDLK_AC_BACK;
}

/// The game's key for a key of the keyboard, if it is one (the keypad's Enter and 1 to 6 too).
std::optional<Key> gameKey(const SDL_Keysym& key) {
    // Scancodes name the place of a key, not its character, so the digit row works on layouts
    // where digits need Shift, and the keypad whatever Num Lock says.
    switch (key.scancode) {
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1: return Key::One;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2: return Key::Two;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3: return Key::Three;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4: return Key::Four;
        case SDL_SCANCODE_5:
        case SDL_SCANCODE_KP_5: return Key::Five;
        case SDL_SCANCODE_6:
        case SDL_SCANCODE_KP_6: return Key::Six;
        default: return std::nullopt;
    }
}

}  // namespace

void setInputHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void EventTranslator::setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // Held to at least 1 because `fromWindow` divides by the window's size.
    windowWidth_ = static_cast<float>(std::max(1, windowWidth));
    windowHeight_ = static_cast<float>(std::max(1, windowHeight));
    drawableWidth_ = static_cast<float>(std::max(1, drawableWidth));
    drawableHeight_ = static_cast<float>(std::max(1, drawableHeight));
}

void EventTranslator::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A mouse event SDL made out of a touch carries this id. The touch also comes as a
            // finger event, so taking both would put two fingers down for one press.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                fingerDown(mouse(), fromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) fingerMoved(mouse(), fromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                fingerUp(mouse(), fromWindow(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            fingerDown(touch(e.tfinger), fromNormalised(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            fingerMoved(touch(e.tfinger), fromNormalised(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            fingerUp(touch(e.tfinger), fromNormalised(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            // Key repeat is left out, so a held back key counts as one press. Escape has no entry
            // in `gameKey`, so `keyDown` drops it.
            if (isBackKey(e.key) && !e.key.repeat) pending_.backDown = true;
            keyDown(e.key);
            break;
        case SDL_KEYUP:
            if (isBackKey(e.key)) pending_.backUp = true;
            if (const auto key = gameKey(e.key.keysym)) pending_.keysUp.push_back(*key);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(true);
            setHidden(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false);
            setHidden(false);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        default:
            break;
    }
}

void EventTranslator::keyDown(const SDL_KeyboardEvent& e) {
    const auto key = gameKey(e.keysym);
    if (!key) return;
    // Holding Tab or an arrow walks on through the choices; holding the others acts once.
    const bool walks = *key == Key::Tab || *key == Key::Left || *key == Key::Right || *key == Key::Up ||
                       *key == Key::Down;
    if (e.repeat && !walks) return;
    pending_.keysDown.push_back({*key, (e.keysym.mod & KMOD_SHIFT) != 0});
}

void EventTranslator::windowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelAll();  // a button held while the focus went may never report its release
            setPaused(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            setPaused(true);
            setHidden(true);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            setHidden(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setPaused(false);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            setPaused(false);
            setHidden(false);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            setHidden(false);
            redrawWhole_ = true;  // what the window showed may be lost
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The new size is not read from the event: positions are converted with the old one
            // until `setSizes` is called.
            redrawWhole_ = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
    }
}

void EventTranslator::setHidden(bool hidden) {
    // Only the change from hidden to visible asks for a redraw here; a restore of a window that
    // was not hidden does not.
    if (hidden_ && !hidden) redrawWhole_ = true;
    hidden_ = hidden;
}

void EventTranslator::setPaused(bool paused) {
    // Several events can tell of one pause. Focus lost, minimised, then restored queues just true,
    // false.
    if (paused == paused_) return;
    paused_ = paused;
    pauseChanges_.push_back(paused);
}

EventTranslator::Finger* EventTranslator::held(const Source& source) {
    // A finger that has ended but not yet gone out is passed over, so a new press of the same
    // source gets an entry of its own. The pointer is good only until `fingers_` next grows or
    // shrinks.
    for (Finger& f : fingers_)
        if (!f.ended && f.source == source) return &f;
    return nullptr;
}

void EventTranslator::fingerDown(Source source, Vec2 position) {
    if (held(source)) return;  // a second press of a finger already down
    Finger f;
    f.source = source;
    f.fingerId = lowestFreeId();
    f.position = position;
    fingers_.push_back(f);
}

int EventTranslator::lowestFreeId() const {
    // Ended fingers keep their id until their end has gone out. With 0 and 2 in the list, the
    // result is 1.
    int id = 0;
    auto taken = [&id](const Finger& f) { return f.fingerId == id; };
    while (std::any_of(fingers_.begin(), fingers_.end(), taken)) ++id;
    return id;
}

void EventTranslator::fingerMoved(Source source, Vec2 position) {
    Finger* f = held(source);
    if (!f) return;  // the mouse moving with no button held
    // Compared before the position is overwritten, and kept until the next frame: a finger that
    // moves away and back in between still counts as moved.
    f->moved = f->moved || position.x != f->position.x || position.y != f->position.y;
    f->position = position;
}

void EventTranslator::fingerUp(Source source, Vec2 position) {
    Finger* f = held(source);
    if (!f) return;
    f->position = position;
    f->ended = true;
}

void EventTranslator::cancelAll() {
    // Fingers already lifted keep their plain end. A release that does arrive later finds no held
    // finger and is ignored.
    for (Finger& f : fingers_)
        if (!f.ended) f.ended = f.canceled = true;
}

TouchPhase EventTranslator::nextPhase(Finger& f) {
    // Cleared even when Began is returned, as that phase already carries the latest position.
    // Press, move and release between two frames give Began, then Ended, with no Moved.
    const bool moved = std::exchange(f.moved, false);
    if (std::exchange(f.began, false))
        return TouchPhase::Began;  // an end in the same frame waits for the next one
    if (f.ended) {
        f.reported = true;
        return f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
    return moved ? TouchPhase::Moved : TouchPhase::Stationary;
}

InputFrame EventTranslator::takeFrame() {
    InputFrame frame = std::exchange(pending_, {});
    for (Finger& f : fingers_) frame.touches.push_back({f.fingerId, nextPhase(f), f.position});
    // Removed only once the end is in the frame, which also frees the id for the next press.
    std::erase_if(fingers_, [](const Finger& f) { return f.reported; });
    return frame;
}

std::vector<bool> EventTranslator::takePauseChanges() { return std::exchange(pauseChanges_, {}); }

Vec2 EventTranslator::fromWindow(int x, int y) const {
    // With a window 800 wide and a drawable 1600 wide, x = 100 becomes 200.
    return {static_cast<float>(x) * drawableWidth_ / windowWidth_,
            static_cast<float>(y) * drawableHeight_ / windowHeight_};
}

Vec2 EventTranslator::fromNormalised(float x, float y) const {
    // SDL gives touches as fractions of the window, so its size is not needed: 0.5 across 1600
    // pixels is 800.
    return {x * drawableWidth_, y * drawableHeight_};
}

void pumpEvents(EventTranslator& translator) {
    // `SDL_PollEvent` also gathers new events from the system, so this belongs on the thread that
    // set up SDL's video.
    SDL_Event event;
    while (SDL_PollEvent(&event)) translator.handle(event);
}

}  // namespace platform::sdl

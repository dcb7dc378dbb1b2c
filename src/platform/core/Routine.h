#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/core/Roles.h"

namespace platform {

/// A stepped routine: a coroutine that a behaviour starts and the engine resumes.
///   co_await WaitSeconds{0.5f};          // scaled time
///   co_await WaitSecondsRealtime{0.5f};  // unscaled time: runs on while the game is paused
///   co_await NextFrame{};
/// It dies with its behaviour: the engine destroys the coroutine frame then.
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0;  // seconds of waitClock to wait; 0: run in the next frame
        Clock waitClock = Clock::Scaled;
        bool done = false;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

/// Waits the given seconds of one clock.
template <Clock clock>
struct WaitOn {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().waitClock = clock;
    }
    void await_resume() const noexcept {}
};
/// Waits the given seconds of scaled time (a time scale of 0 holds the routine).
using WaitSeconds = WaitOn<Clock::Scaled>;
/// Waits the given seconds of unscaled time (runs on at time scale 0).
using WaitSecondsRealtime = WaitOn<Clock::Unscaled>;

/// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = 0;
        h.promise().waitClock = Clock::Scaled;
    }
    void await_resume() const noexcept {}
};

}  // namespace platform

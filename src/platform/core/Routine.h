// Resumable routines: C++20 coroutines that a component starts and the engine steps once per frame,
// after the frame's updates.
//
//     Routine Timer::Countdown() {
//         while (running) {
//             redraw();
//             co_await WaitForSeconds{0.2f}; // scaled game time; frozen while the time scale is 0
//         }
//     }
//     Routine Loading::Fill() {
//         co_await NextFrame{};             // resumes on the next frame
//         co_await Countdown();             // runs another routine to its end, then carries on
//     }
//
// Rules for writing one:
// - No reference (or pointer-to-temporary) parameters: the frame outlives the call that created it, so
//   a reference would dangle at the first suspension. Take parameters by value.
// - No capturing lambdas as coroutines: the captures live in the lambda object, which is gone by the
//   first suspension. Use a member function (its `this` stays valid because the routine is owned by its
//   component and destroyed with it) or a free function taking values.
// - Only WaitForSeconds, NextFrame and another Routine can be awaited; anything else does not compile.
// - Every wait resumes on a later frame, never the one it started in, even WaitForSeconds{0}.
//
// A Routine that is never started is destroyed without running. An exception thrown inside one ends it
// and comes out of the RoutineRunner call that was running it (or out of the routine awaiting it).
#pragma once

#include <coroutine>
#include <exception>

namespace ns {

// Waits this many seconds of scaled game time (at least until the next frame). Negative counts as 0;
// a non-finite value throws std::invalid_argument.
struct WaitForSeconds {
    explicit WaitForSeconds(float s);
    float seconds;
};

// Waits until the next frame.
struct NextFrame {};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the chain of routines is waiting for; read by the runner after each step.
    struct Wait {
        bool seconds = false;
        float duration = 0.0f;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept;
        void await_resume() const noexcept {}
    };

    struct WaitAwaiter {
        Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) const noexcept { h.promise().root->wait = wait; }
        void await_resume() const noexcept {}
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(WaitForSeconds w) const noexcept { return {{true, w.seconds}}; }
        WaitAwaiter await_transform(NextFrame) const noexcept { return {{false, 0.0f}}; }
        NestedAwaiter await_transform(Routine&& child) const noexcept { return {child.handle_}; }

        promise_type* root = this; // outermost routine of the chain this one runs in
        Handle parent;             // the routine awaiting this one, if nested
        Handle leaf;               // on the root: the innermost routine, the one to resume
        Wait wait;                 // on the root: what the chain waits for now
        std::exception_ptr exception;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // The runner takes the frame over; the Routine is empty afterwards.
    Handle release() noexcept;

private:
    explicit Routine(Handle h) noexcept : handle_(h) {}
    Handle handle_;
};

} // namespace ns

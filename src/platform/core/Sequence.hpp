#pragma once
#include "platform/core/Coroutine.hpp"
#include <exception>
#include <utility>

// A routine that runs across frames: a C++20 coroutine returning Sequence.
//
//     Sequence Behaviour::Blink() {
//         co_await Wait(0.5f);        // game clock: stops while time scale is 0
//         co_await WaitRealtime(1);   // real time: runs on while paused
//         co_await NextFrame();
//         co_await NextPhysicsStep();
//         co_await Other();           // runs another sequence to its end
//     }
//
// Start one with Behaviour::StartSequence(name, Blink()). It ends with its
// behaviour's object (destroyed or deactivated) or when stopped by name.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, GameTime, RealTime, Frame, PhysicsStep };
    struct WaitState {
        WaitKind kind = WaitKind::None;
        double until = 0;       // clock value to reach
        long long counter = 0;  // frame or step number to pass
        std::coroutine_handle<> resume; // innermost routine to resume
    };

    struct promise_type {
        std::coroutine_handle<> continuation; // parent awaiting this one
        WaitState* wait = nullptr;             // shared by the whole chain
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept
            {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept
    {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { Destroy(); }

    bool Done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const { return Done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent)
    {
        handle_.promise().continuation = parent;
        handle_.promise().wait = CurrentWait();
        return handle_;
    }
    void await_resume() {}

    // The wait record of the routine chain being resumed (set by the runner).
    static WaitState*& CurrentWait();

private:
    void Destroy()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a sequence can await.
struct SequenceWait {
    Sequence::WaitKind kind;
    double amount;
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};

inline SequenceWait Wait(double seconds) { return {Sequence::WaitKind::GameTime, seconds}; }
inline SequenceWait WaitRealtime(double seconds) { return {Sequence::WaitKind::RealTime, seconds}; }
inline SequenceWait NextFrame() { return {Sequence::WaitKind::Frame, 1}; }
inline SequenceWait NextPhysicsStep() { return {Sequence::WaitKind::PhysicsStep, 1}; }

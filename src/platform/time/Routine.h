#pragma once
// Routine: a coroutine that waits seconds of GAME time, owned by a component. Start one with
// RoutineRunner::Start (or Engine::Routines()); it runs at once until its first wait. It stops
// for good, without resuming, when its owner is switched off or destroyed, and stands still
// while the time scale is 0.
//
//   engine::Routine Shield() { ... co_await engine::WaitForSeconds(engine::GameSeconds(10)); ... }

#include "platform/time/Coroutine.h"
#include "platform/time/Duration.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        double wakeAt = 0.0;  // game time in seconds
        bool nextFrame = false;

        Routine get_return_object() { return Routine(CoroutineHandle<promise_type>::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the runner.
    CoroutineHandle<promise_type> Release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(CoroutineHandle<promise_type> h) : handle_(h) {}
    CoroutineHandle<promise_type> handle_;
};

// Waits `wait` of game time (0 or less: until the next frame).
struct WaitForSeconds {
    explicit WaitForSeconds(GameDuration wait) : wait(wait) {}

    GameDuration wait;

    bool await_ready() const { return false; }
    void await_suspend(CoroutineHandle<Routine::promise_type> handle) const;
    void await_resume() const {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(CoroutineHandle<Routine::promise_type> handle) const {
        handle.promise().nextFrame = true;
    }
    void await_resume() const {}
};

}  // namespace engine

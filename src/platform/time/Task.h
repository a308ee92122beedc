#pragma once
// Task: a timed sequence written as a coroutine. It starts at once when called, runs until its
// first wait, and is resumed on the main thread by the TaskScheduler once that much real time has
// passed. Nobody holds or awaits it: like a fire-and-forget job, it ends when its body ends.
//
//   engine::Task Banner() {
//       co_await engine::BindLifetime(*this);           // end quietly if this component dies
//       co_await engine::Delay(1000ms, token);            // end quietly if `token` is cancelled
//       ...
//   }
//
// An exception escaping the body is logged as an error and ends the sequence, never the game.

#include "platform/core/Handle.h"
#include "platform/core/Ref.h"
#include "platform/time/Cancellation.h"
#include "platform/time/Coroutine.h"
#include "platform/time/Duration.h"

namespace engine {

class Task {
public:
    struct promise_type {
        Ref<Identity> lifetime;  // when set, the sequence only resumes while this is alive
        bool hasLifetime = false;

        Task get_return_object() { return {}; }
        SuspendNever initial_suspend() noexcept { return {}; }
        SuspendNever final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
};

// Waits `wait` of real time. A wait of 0 or less continues at once.
struct DelayAwaiter {
    RealDuration wait;
    CancellationToken token;

    bool await_ready() const { return wait.count() <= 0 && !token.IsCancellationRequested(); }
    void await_suspend(CoroutineHandle<Task::promise_type> handle) const;
    void await_resume() const {}
};

inline DelayAwaiter Delay(RealDuration wait, CancellationToken token = {}) {
    return {wait, token};
}

// Ties the rest of the sequence to `target`: once it is destroyed, the next resume ends it.
struct LifetimeAwaiter {
    Ref<Identity> target;

    bool await_ready() const { return false; }
    bool await_suspend(CoroutineHandle<Task::promise_type> handle) const {
        handle.promise().lifetime = target;
        handle.promise().hasLifetime = true;
        return false;  // keep running
    }
    void await_resume() const {}
};

inline LifetimeAwaiter BindLifetime(Identity& target) {
    return {Ref<Identity>(&target)};
}

}  // namespace engine

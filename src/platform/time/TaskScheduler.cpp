/*
 * Parks suspended coroutines in an unsorted list and resumes them by a clock the caller supplies.
 * Delay leads to Wait, which stamps a due time and a serial number; RunDue then takes entries out
 * one at a time. The scheduler owns a parked handle until it resumes or destroys it.
 */
#include "platform/time/TaskScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"

namespace engine {
namespace {
TaskScheduler* current = nullptr;
}

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("task: a timed sequence ended with an error: ") + e.what());
    } catch (...) {
        Log::Error("task: a timed sequence ended with an unknown error");
    }
}

void DelayAwaiter::await_suspend(CoroutineHandle<Task::promise_type> handle) const {
    TaskScheduler::Current().Wait(handle, wait, token);
}

TaskScheduler::TaskScheduler() : previous_(current) {
    current = this;
}

TaskScheduler::~TaskScheduler() {
    for (Waiting& w : waiting_) w.handle.destroy();
    if (current == this) current = previous_;
}

TaskScheduler& TaskScheduler::Current() {
    // Thrown from await_suspend, this surfaces at the co_await in the body, so unless caught there
    // it ends in the log.
    if (!current) throw std::logic_error("engine::Delay needs a TaskScheduler (an Engine) to wait on");
    return *current;
}

void TaskScheduler::Wait(CoroutineHandle<Task::promise_type> handle, RealDuration wait,
                         CancellationToken token) {
    const double seconds = std::chrono::duration<double>(wait).count();
    waiting_.push_back({now_ + std::max(0.0, seconds), nextOrder_++, handle, std::move(token)});
}

double TaskScheduler::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Waiting& w : waiting_) next = std::min(next, w.due);
    return next;
}

void TaskScheduler::RunDue(double now) {
    // Set before resuming, so new waits count from this frame: in RunDue(1.5), a sequence due at
    // 1.2 that waits another 0.1 s is due at 1.6, not 1.3.
    now_ = now;
    for (;;) {
        auto due = waiting_.end();
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (it->token.IsCancellationRequested()) {
                due = it;  // cancelled: drop it first, whenever it was due
                break;
            }
            if (it->due <= now && (due == waiting_.end() || it->due < due->due ||
                                   (it->due == due->due && it->order < due->order))) {
                due = it;
            }
        }
        if (due == waiting_.end()) return;
        // Taken out of the list before resuming, because the body may call Wait and reallocate it;
        // the scan then starts over.
        Waiting next = *due;
        waiting_.erase(due);
        const Task::promise_type& promise = next.handle.promise();
        // An unbound sequence has an empty lifetime too, so the flag tells it from one whose
        // target died.
        bool orphaned = promise.hasLifetime && !promise.lifetime;
        if (next.token.IsCancellationRequested() || orphaned) {
            next.handle.destroy();
        } else {
            next.handle.resume();
        }
    }
}

}  // namespace engine

/*
 * Runs game-time coroutines: Start takes a routine's handle and resumes it up to its first wait,
 * the wait leaves its wake condition in the coroutine's promise, and RunDue reads that promise on
 * later frames. Entries in running_ own their handles, so a handle is destroyed when its routine
 * finishes, is stopped, loses its owner or outlives the runner.
 */
#include "platform/time/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type; returning normally afterwards lets the
        // coroutine reach its final suspend, so done() turns true and the runner removes it.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine: ended with an error: ") + e.what());
    } catch (...) {
        Log::Error("routine: ended with an unknown error");
    }
}

void WaitForSeconds::await_suspend(CoroutineHandle<Routine::promise_type> handle) const {
    handle.promise().wakeAt = Time::GameTime() + wait.Seconds();
    // Written on both outcomes, because a true left by an earlier NextFrame would cut this wait
    // short.
    handle.promise().nextFrame = wait.Seconds() <= 0;
}

RoutineRunner::~RoutineRunner() {
    for (Running& r : running_) r.handle.destroy();
}

bool RoutineRunner::StillOwned(const Running& r) const {
    const Component* owner = r.owner.Get();
    // An owner switched off and on again looks live, so the epoch saved at Start must match too.
    return owner && owner->IsActiveAndEnabled() && owner->LiveEpoch() == r.epoch;
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
    auto handle = routine.Release();
    if (!owner.IsActiveAndEnabled()) {
        handle.destroy();
        return {};
    }
    uint64_t id = nextId_++;
    running_.push_back({id, handle, Ref<Component>(&owner), owner.LiveEpoch(), Time::FrameCount()});
    handle.resume();
    if (handle.done()) {
        Stop({id});
        return {};
    }
    return {id};
}

void RoutineRunner::Stop(RoutineId id) {
    auto it =
        std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.id == id.value; });
    if (it == running_.end()) return;
    auto handle = it->handle;
    // Erased first, since destroying the frame runs its locals' destructors, which may call back
    // into the runner.
    running_.erase(it);
    handle.destroy();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return std::any_of(running_.begin(), running_.end(),
                       [&](const Running& r) { return r.id == id.value && StillOwned(r); });
}

double RoutineRunner::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Running& r : running_) {
        const auto& promise = r.handle.promise();
        next = std::min(next, promise.nextFrame ? Time::GameTime() : promise.wakeAt);
    }
    return next;
}

void RoutineRunner::RunDue() {
    int64_t frame = Time::FrameCount();
    double now = Time::GameTime();
    // Index loop: a resumed routine may start others, which wait for their own next turn.
    for (size_t i = 0; i < running_.size();) {
        Running& r = running_[i];
        if (!StillOwned(r)) {
            Stop({r.id});
            continue;
        }
        const auto& promise = r.handle.promise();
        // A routine started in frame 10 waits for frame 11 at the earliest, even if its wake time
        // has passed.
        bool due = r.frame < frame && (promise.nextFrame || promise.wakeAt <= now);
        if (!due) {
            ++i;
            continue;
        }
        r.frame = frame;
        // Copied because the resumed body may start routines, and a growing running_ would leave r
        // dangling.
        uint64_t id = r.id;
        auto handle = r.handle;
        handle.resume();
        if (handle.done()) {
            Stop({id});
            continue;
        }
        ++i;
    }
}

}  // namespace engine

#pragma once
// TaskScheduler: the waiting room of timed sequences. The Engine calls RunDue once a frame with
// the real-time clock; sequences resume in the order of their due times (ties: in the order they
// started waiting). A cancelled or orphaned sequence is destroyed without resuming.

#include <cstdint>
#include <vector>

#include "platform/time/Cancellation.h"
#include "platform/time/Coroutine.h"
#include "platform/time/Task.h"

namespace engine {

class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler that Delay waits on: the most recent one alive.
    static TaskScheduler& Current();

    // Real time in seconds as the scheduler last saw it (the frame's clock reading).
    double Now() const { return now_; }
    void SetNow(double seconds) { now_ = seconds; }

    void Wait(CoroutineHandle<Task::promise_type> handle, RealDuration wait, CancellationToken token);
    // Resumes every sequence due at `now` seconds, including ones that become due while running.
    void RunDue(double now);
    size_t PendingCount() const { return waiting_.size(); }
    // Real time in seconds when the earliest waiting sequence falls due; infinity when none waits.
    double NextDue() const;

private:
    struct Waiting {
        double due;
        uint64_t order;
        CoroutineHandle<Task::promise_type> handle;
        CancellationToken token;
    };
    std::vector<Waiting> waiting_;
    double now_ = 0.0;
    uint64_t nextOrder_ = 0;
    TaskScheduler* previous_ = nullptr;
};

}  // namespace engine

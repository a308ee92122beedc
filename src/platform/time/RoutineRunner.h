#pragma once
// RoutineRunner: resumes game-time routines once a frame, after the Update hooks. Each routine
// belongs to the component that started it and lives only while that component stays live
// (enabled on an active object) without interruption.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Coroutine.h"
#include "platform/time/Routine.h"

namespace engine {

struct RoutineId {
    uint64_t value = 0;
};

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs `routine` at once until its first wait. The owner must be live (enabled on an active
    // object); otherwise the routine is dropped, as a switched-off component cannot own one.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    bool IsRunning(RoutineId id) const;
    size_t Count() const { return running_.size(); }
    // Game time in seconds when the earliest routine resumes (the current game time for one
    // waiting for the next frame); infinity when none runs.
    double NextDue() const;

    // Resumes the routines due at the current game time (Time::GameTime()).
    void RunDue();

private:
    struct Running {
        uint64_t id;
        CoroutineHandle<Routine::promise_type> handle;
        Ref<Component> owner;
        uint32_t epoch;
        int64_t frame;  // frame it last ran in: a routine resumes at most once a frame
    };
    bool StillOwned(const Running& r) const;
    bool Step(Running& r);  // resumes once; false when finished

    std::vector<Running> running_;
    uint64_t nextId_ = 1;
};

}  // namespace engine

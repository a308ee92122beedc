#pragma once
// Engine: one run of the game's frame loop. It owns the scene, the clocks and the three kinds of
// deferred work, and drives the media systems (input, physics, tweens, audio, rendering) in a fixed
// order each frame:
//   1. input            2. pending Starts
//   3. physics steps at 50 Hz through an accumulator: pending Starts, FixedUpdate hooks, the world
//      step, then the step's contact hooks in order
//   4. Update hooks     5. due routines, delayed calls and timed sequences
//   6. tweens and other late systems   7. end-of-frame destruction, then a queued scene load
//   8. render
// Tests build an Engine with a ManualClock and call RunFrames; nothing here touches SDL.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/RoutineRunner.h"
#include "platform/time/TaskScheduler.h"

namespace engine {

// A media system plugged into the frame. Every hook has an empty default; the engine does not own
// systems, and a system must outlive the engine it is added to (or be removed first).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}                    // phase 1: poll and publish input
    virtual void PhysicsStep(float /*seconds*/) {}  // phase 3: step the world, dispatch contacts
    virtual void LateUpdate() {}                    // phase 6: tweens, audio bookkeeping
    virtual void Render() {}                        // phase 8
};

class Engine {
public:
    // Uses `clock` for real time; a null clock means a ManualClock the caller advances.
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine running now (the last one constructed and not yet destroyed), or null.
    static Engine* Current();

    Scene& GetScene() { return *scene_; }
    SceneManager& Scenes() { return *scenes_; }
    TaskScheduler& Tasks() { return tasks_; }
    RoutineRunner& Routines() { return routines_; }
    DelayedCalls& Calls() { return calls_; }
    Clock& GetClock() { return *clock_; }
    // The manual clock when the engine was built with one, else null.
    ManualClock* GetManualClock() { return manualClock_; }

    void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
    void RemoveSystem(EngineSystem& system);

    // Runs one frame at the clock's current time.
    void RunFrame();
    // Manual clock only: advances real time by `secondsPerFrame` and runs a frame, `count` times.
    void RunFrames(int count, double secondsPerFrame = 1.0 / 60.0);
    // Real seconds from the last frame until the earliest deferred work (timed sequence, routine
    // or delayed call) falls due: 0 when some is due already, infinity when nothing waits or the
    // game is paused and only game-time work waits. For a loop that sleeps while nothing happens.
    double SecondsUntilDueWork() const;
    // Calls OnApplicationQuit on every live component.
    void Quit();
    // Tell every live component that the window's focus changed, or that the app went to the
    // background or came back (OnApplicationFocus, OnApplicationPause).
    void ApplicationFocus(bool hasFocus);
    void ApplicationPause(bool paused);

private:
    void RunPhysics(float deltaTime);
    void ForEachLiveComponent(const std::function<void(Component&)>& call);

    std::unique_ptr<Clock> clock_;
    ManualClock* manualClock_ = nullptr;
    TaskScheduler tasks_;
    RoutineRunner routines_;
    DelayedCalls calls_;
    std::vector<EngineSystem*> systems_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneManager> scenes_;
    Engine* previous_ = nullptr;
    double lastFrameTime_ = 0.0;
    float accumulator_ = 0.0f;
};

}  // namespace engine

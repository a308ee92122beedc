/*
 * Advances the game by frames: RunFrame reads the clock once, writes the result to the shared Time
 * state, then runs systems, scene hooks and deferred work against those numbers. Physics draws on
 * an accumulator, so a frame may hold no fixed step or several. Destruction and queued scene loads
 * wait until the update work is over. Engines stack: a new one becomes current and hands back to
 * its predecessor when destroyed.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/HookGuard.h"
#include "platform/time/Time.h"

namespace engine {
namespace {
Engine* current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;  // a long stall drops time instead of spiralling
constexpr float kMaxFrameSeconds = 0.25f;
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), previous_(current) {
    if (!clock_) {
        auto manual = std::make_unique<ManualClock>();
        manualClock_ = manual.get();
        clock_ = std::move(manual);
    }
    // Time is static and outlives an engine, so values left by an earlier one are reset here.
    Time::state_ = detail::TimeState{};
    lastFrameTime_ = clock_->Now();
    tasks_.SetNow(lastFrameTime_);
    scene_ = std::make_unique<Scene>(this);
    scenes_ = std::make_unique<SceneManager>(*scene_);
    current = this;
}

Engine::~Engine() {
    // Objects go first: their OnDisable and OnDestroy may still reach the scene manager.
    scene_.reset();
    scenes_.reset();
    // An engine that is no longer the current one leaves the pointer alone.
    if (current == this) current = previous_;
}

Engine* Engine::Current() {
    return current;
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

// With a 0.02 s step and an empty accumulator, 0.05 s runs two steps and carries about 0.01 s into
// the next frame.
void Engine::RunPhysics(float deltaTime) {
    accumulator_ += deltaTime;
    int steps = 0;
    while (accumulator_ >= Time::kFixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
        accumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        // Cleared on every way out, so a failing system cannot leave the game inside a fixed step.
        Time::state_.inFixedStep = true;
        const struct FixedStepMark {
            ~FixedStepMark() { Time::state_.inFixedStep = false; }
        } fixedStepMark;
        scene_->RunPendingStarts();
        scene_->RunFixedUpdates();
        for (EngineSystem* s : systems_) s->PhysicsStep(Time::kFixedDeltaTime);
    }
    // At the step limit the backlog is cut to one step at most: 0.25 s runs 8 steps (0.16 s), and
    // the 0.09 s left becomes 0.02 s.
    if (steps == kMaxPhysicsStepsPerFrame) accumulator_ = std::min(accumulator_, Time::kFixedDeltaTime);
}

void Engine::RunFrame() {
    double now = clock_->Now();
    float unscaled = std::min(static_cast<float>(now - lastFrameTime_), kMaxFrameSeconds);
    lastFrameTime_ = now;
    detail::TimeState& t = Time::state_;
    t.unscaledDeltaTime = unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.gameTime += t.deltaTime;
    t.realTime = now;
    ++t.frameCount;

    for (EngineSystem* s : systems_) s->BeginFrame();
    scene_->RunPendingStarts();
    RunPhysics(t.deltaTime);
    scene_->RunUpdates();
    routines_.RunDue();
    calls_.RunDue();
    // Timed sequences follow the clock, not game time, so a time scale of 0 does not hold them
    // back.
    tasks_.RunDue(now);
    for (EngineSystem* s : systems_) s->LateUpdate();
    scene_->FlushDestroyed();
    scenes_->ProcessPendingLoad();
    for (EngineSystem* s : systems_) s->Render();
}

// Game-time waits are divided by the time scale to get real seconds: a call due in 1 game second
// at scale 0.5 is 2 s away, and wins over a sequence due in 3 s.
double Engine::SecondsUntilDueWork() const {
    double seconds = tasks_.NextDue() - lastFrameTime_;
    const double scale = Time::TimeScale();
    if (scale > 0) {
        const double gameDue = std::min(routines_.NextDue(), calls_.NextDue());
        seconds = std::min(seconds, (gameDue - Time::GameTime()) / scale);
    }
    return std::max(seconds, 0.0);
}

void Engine::RunFrames(int count, double secondsPerFrame) {
    for (int i = 0; i < count; ++i) {
        if (manualClock_) manualClock_->Advance(secondsPerFrame);
        RunFrame();
    }
}

void Engine::ForEachLiveComponent(const std::function<void(Component&)>& call) {
    // A copy, so hooks that add or remove roots do not disturb the walk.
    std::vector<Object*> roots = scene_->Roots();
    std::function<void(Object&)> visit = [&](Object& o) {
        for (const auto& c : o.Components()) {
            if (c->IsActiveAndEnabled()) call(*c);
        }
        // A hook may switch pages on and off; walk a copy of the children.
        const std::vector<Transform*> children = o.GetTransform().Children();
        for (Transform* child : children) visit(child->GetObject());
    };
    for (Object* root : roots) visit(*root);
}

void Engine::Quit() {
    ForEachLiveComponent(
        [](Component& c) { GuardHook(c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); }); });
}

void Engine::ApplicationFocus(bool hasFocus) {
    ForEachLiveComponent(
        [&](Component& c) { GuardHook(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(hasFocus); }); });
}

void Engine::ApplicationPause(bool paused) {
    ForEachLiveComponent(
        [&](Component& c) { GuardHook(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

}  // namespace engine

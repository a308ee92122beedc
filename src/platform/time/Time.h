#pragma once
// Time: the frame's clocks as the game reads them. Game time is real time scaled by the time scale
// (0 pauses it, and with it physics, routines and delayed calls); real time never pauses. The
// Engine writes these values once per frame (and per physics step); everyone else only reads.

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};
}  // namespace detail

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // physics step, seconds of game time

    // Seconds of game time since the last frame; inside FixedUpdate, the fixed step.
    static float DeltaTime() { return state_.inFixedStep ? kFixedDeltaTime : state_.deltaTime; }
    static float UnscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    // Seconds of game time since the engine started.
    static double GameTime() { return state_.gameTime; }
    // Seconds of real time since the engine started.
    static double RealTime() { return state_.realTime; }
    static float TimeScale() { return state_.timeScale; }
    static void SetTimeScale(float scale) { state_.timeScale = scale < 0.0f ? 0.0f : scale; }
    static int64_t FrameCount() { return state_.frameCount; }
    // Frames per second the windowed loop aims for; -1 runs as fast as the display allows.
    static int TargetFrameRate() { return state_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state_.targetFrameRate = fps; }

private:
    friend class Engine;
    static inline detail::TimeState state_{};
};

}  // namespace engine

#pragma once
// How long a wait lasts, and on which clock. Real time is the wall clock: it never stops, and
// timed sequences (Delay) wait on it. Any std::chrono duration is a span of real time (5000ms,
// 2s). Game time is real time scaled by the time scale: it stands still while the game is paused,
// and routines (WaitForSeconds) and delayed calls (Invoke) wait on it. A span of game time is a
// GameDuration, made on purpose (GameSeconds(0.5), or GameDuration(500ms) from a real-time span).
// Neither converts to the other by itself, and a bare number is neither, so a wait cannot run on
// the wrong clock or in the wrong unit without the call site saying so.
//
//   constexpr engine::RealDuration kBanner = std::chrono::milliseconds(1000);
//   constexpr engine::GameDuration kShield = engine::GameSeconds(5);

#include <chrono>

namespace engine {

// Real time, kept in milliseconds; every std::chrono duration converts to it.
using RealDuration = std::chrono::duration<double, std::milli>;

// Game time.
class GameDuration {
public:
    constexpr GameDuration() = default;
    template <typename Rep, typename Period>
    constexpr explicit GameDuration(std::chrono::duration<Rep, Period> span) : seconds_(span) {}

    constexpr double Seconds() const { return seconds_.count(); }

    friend constexpr bool operator==(GameDuration a, GameDuration b) { return a.seconds_ == b.seconds_; }

private:
    std::chrono::duration<double> seconds_{};
};

// Authored game-time values are numbers of seconds; this is where they become a duration.
constexpr GameDuration GameSeconds(double seconds) {
    return GameDuration(std::chrono::duration<double>(seconds));
}

}  // namespace engine

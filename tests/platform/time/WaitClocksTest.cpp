#include <gtest/gtest.h>

#include <chrono>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/HookRecorder.h"
#include "platform/core/LoadContext.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineRunner.h"
#include "platform/time/Task.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Each kind of deferred work takes a wait on its own clock only. These hold at compile time: a
// call site that hands a real-time span to a game-time wait, or a bare number to either, does not
// build.
template <typename Wait>
concept RealTimeWait = requires(Wait wait) {
    Delay(wait);
};
template <typename Wait>
concept GameTimeWait = requires(Wait wait) {
    WaitForSeconds{wait};
};
template <typename Wait>
concept DelayedCallWait = requires(Component& component, Wait wait) {
    component.Invoke("Ping", wait);
};

static_assert(RealTimeWait<std::chrono::milliseconds>);
static_assert(RealTimeWait<std::chrono::seconds>);
static_assert(RealTimeWait<RealDuration>);
static_assert(!RealTimeWait<GameDuration>);
static_assert(!RealTimeWait<double>);
static_assert(!RealTimeWait<int>);

static_assert(GameTimeWait<GameDuration>);
static_assert(!GameTimeWait<std::chrono::seconds>);
static_assert(!GameTimeWait<RealDuration>);
static_assert(!GameTimeWait<double>);
static_assert(!GameTimeWait<float>);

static_assert(DelayedCallWait<GameDuration>);
static_assert(!DelayedCallWait<std::chrono::milliseconds>);
static_assert(!DelayedCallWait<RealDuration>);
static_assert(!DelayedCallWait<float>);
static_assert(!DelayedCallWait<int>);

static_assert(!std::is_convertible_v<RealDuration, GameDuration>);
static_assert(!std::is_convertible_v<GameDuration, RealDuration>);
static_assert(!std::is_convertible_v<double, GameDuration>);

// Made on purpose, a game-time span keeps its length whatever unit it came in.
static_assert(GameDuration(1500ms) == GameSeconds(1.5));
static_assert(GameDuration(2min).Seconds() == 120.0);

Task Waits(RealDuration wait, bool& done) {
    co_await Delay(wait);
    done = true;
}

// The unit comes with the span: five seconds of real time is 300 frames at 60 fps, not 5 ms.
TEST(WaitClocks, ARealTimeWaitInSecondsLastsAsLongAsTheSameInMilliseconds) {
    Engine engine;
    bool seconds = false;
    bool milliseconds = false;
    Waits(5s, seconds);
    Waits(5000ms, milliseconds);
    engine.RunFrames(299);
    EXPECT_FALSE(seconds);
    EXPECT_FALSE(milliseconds);
    engine.RunFrames(2);
    EXPECT_TRUE(seconds);
    EXPECT_TRUE(milliseconds);
}

Routine Sleeps(GameDuration wait, bool& done) {
    co_await WaitForSeconds{wait};
    done = true;
}

// The same five seconds counted on the game clock stand still through a pause.
TEST(WaitClocks, TheSameSpanOnTheGameClockWaitsOutAPause) {
    Engine engine;
    Component& owner = engine.GetScene().CreateObject("Owner").AddComponent<test::HookRecorder>();
    bool done = false;
    engine.Routines().Start(owner, Sleeps(GameDuration(5s), done));
    engine.RunFrames(150);
    Time::SetTimeScale(0.0f);
    engine.RunFrames(600);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1.0f);
    engine.RunFrames(149);
    EXPECT_FALSE(done);
    engine.RunFrames(2);
    EXPECT_TRUE(done);
}

// Scene files keep game-time waits as numbers of seconds; the loader makes them durations.
TEST(WaitClocks, AnAuthoredWaitIsReadAsSecondsOfGameTime) {
    Engine engine;
    LoadContext ctx(engine.GetScene(), "timed.json");
    ctx.SetField("wait");
    GameDuration wait;
    FieldCodec<GameDuration>::Read(nlohmann::json(0.25), ctx, wait);
    EXPECT_EQ(wait, GameSeconds(0.25));
    EXPECT_THROW(FieldCodec<GameDuration>::Read(nlohmann::json("soon"), ctx, wait), LoadError);
    EXPECT_EQ(wait, GameSeconds(0.25));
}

}  // namespace
}  // namespace engine

/*
 * Exercises the three ways to put work off: timed sequences (coroutines on real time), routines
 * (coroutines on game time, owned by a component) and calls to a method by name (game time, owned
 * by a component). Tests start the work, then step the engine by whole frames of 1/60 s and look
 * at what has run, through a list of steps or the shared journal. Pausing is done by setting the
 * time scale to zero, which holds back routines and delayed calls but not sequences. Cancelling a
 * sequence, or destroying the component that work is tied to, must drop it for good.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/HookRecorder.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/time/Task.h"
#include "platform/time/Time.h"

namespace {

using namespace std::chrono_literals;
using engine::GameSeconds;
using test::HookRecorder;

class DeferredWorkTest : public ::testing::Test {
protected:
    // The journal is shared between tests, so lines left by an earlier one would otherwise be
    // taken for this test's calls.
    void SetUp() override { test::SharedJournal().Clear(); }
    HookRecorder& MakeOwner(const std::string& name = "Owner") {
        return engine_.GetScene().CreateObject(name).AddComponent<HookRecorder>();
    }
    engine::Engine engine_;
    std::vector<std::string> steps_;
};

// Runs up to its first real wait inside the call itself. The list is held by reference and must
// outlive the wait. The token is passed to the long wait only, so cancelling takes effect there.
engine::Task Sequence(std::vector<std::string>& steps, engine::CancellationToken token = {}) {
    steps.push_back("begin");
    co_await engine::Delay(0ms);
    steps.push_back("after 0");
    co_await engine::Delay(5000ms, token);
    steps.push_back("after 5000");
}

TEST_F(DeferredWorkTest, TimedSequenceWaitsRealTimeAndIgnoresPause) {
    engine::Time::SetTimeScale(0.0f);
    Sequence(steps_);
    EXPECT_THAT(steps_, ::testing::ElementsAre("begin", "after 0"));  // a 0 ms wait continues at once
    engine_.RunFrames(299);                                           // 4.983 s
    EXPECT_EQ(steps_.size(), 2u);
    // Frame 300 lands exactly on 5 s, where rounding could go either way; frame 301 is clearly
    // past it.
    engine_.RunFrames(2);
    EXPECT_EQ(steps_.back(), "after 5000");
}

TEST_F(DeferredWorkTest, CancelledSequenceEndsQuietlyWithoutResuming) {
    engine::CancellationSource source;
    Sequence(steps_, source.Token());
    source.Cancel();
    // 400 frames are about 6.7 s, well past the 5 s wait, so a sequence that was still alive would
    // have added its third step.
    engine_.RunFrames(400);
    EXPECT_EQ(steps_.size(), 2u);
    EXPECT_EQ(engine_.Tasks().PendingCount(), 0u);
}

// The binding has to come before the wait: it ties what follows to the owner's life.
engine::Task Guarded(engine::Component& owner, bool& resumed) {
    co_await engine::BindLifetime(owner);
    co_await engine::Delay(100ms);
    resumed = true;
}

TEST_F(DeferredWorkTest, SequenceBoundToADestroyedComponentNeverResumes) {
    auto& owner = MakeOwner();
    bool resumed = false;
    Guarded(owner, resumed);
    engine_.GetScene().Destroy(owner.GetObject());
    // 30 frames are 0.5 s, five times the wait, so the flag stays false because of the destroyed
    // owner and not for lack of time.
    engine_.RunFrames(30);
    EXPECT_FALSE(resumed);
}

// The wait comes first so that the exception is thrown while the engine runs a frame, not in the
// call that starts the sequence.
engine::Task Throws() {
    co_await engine::Delay(10ms);
    throw std::out_of_range("index 7 outside the list");
}

TEST_F(DeferredWorkTest, ErrorInsideASequenceEndsItAndIsLogged) {
    engine::ScopedLogCapture capture;
    Throws();
    // The 10 ms wait is over within the first frame of 16.7 ms. RunFrames itself must return
    // normally, with the error going to the log.
    engine_.RunFrames(2);
    EXPECT_TRUE(
        capture.Sink().Contains("task: a timed sequence ended with an error: index 7 outside the list"));
}

engine::Routine Blink(std::vector<std::string>& steps) {
    steps.push_back("on");
    co_await engine::WaitForSeconds{GameSeconds(1.0)};
    steps.push_back("off");
}

// Starting the routine runs it to its first wait at once. Then 30 frames use up half of its
// second, 600 paused frames add nothing, and 31 more bring the total to 61 frames, or 1.017 s.
TEST_F(DeferredWorkTest, RoutineWaitsGameTimeAndStandsStillWhilePaused) {
    auto& owner = MakeOwner();
    engine_.Routines().Start(owner, Blink(steps_));
    EXPECT_THAT(steps_, ::testing::ElementsAre("on"));
    engine_.RunFrames(30);
    engine::Time::SetTimeScale(0.0f);
    engine_.RunFrames(600);
    EXPECT_EQ(steps_.size(), 1u);
    engine::Time::SetTimeScale(1.0f);
    engine_.RunFrames(31);
    EXPECT_EQ(steps_.back(), "off");
    EXPECT_EQ(engine_.Routines().Count(), 0u);
}

TEST_F(DeferredWorkTest, RoutineStopsForGoodWhenItsOwnerIsSwitchedOffOrDestroyed) {
    auto& switched = MakeOwner("Switched");
    auto& destroyed = MakeOwner("Destroyed");
    // A separate list, so that a late step can be traced to the routine that made it.
    std::vector<std::string> other;
    engine_.Routines().Start(switched, Blink(steps_));
    engine_.Routines().Start(destroyed, Blink(other));
    switched.SetEnabled(false);
    switched.SetEnabled(true);  // back on: the routine does not come back
    engine_.GetScene().Destroy(destroyed.GetObject());
    engine_.RunFrames(120);
    EXPECT_EQ(steps_.size(), 1u);
    EXPECT_EQ(other.size(), 1u);
    EXPECT_EQ(engine_.Routines().Count(), 0u);
}

// 29 frames are 0.483 s, just short of the 0.5 s delay. The pause must neither run nor lose the
// call, and two more frames make 31, or 0.517 s.
TEST_F(DeferredWorkTest, DelayedCallRunsTheNamedMethodOnGameTime) {
    auto& owner = MakeOwner();
    owner.Invoke("Ping", GameSeconds(0.5));
    EXPECT_TRUE(owner.IsInvoking("Ping"));
    engine_.RunFrames(29);
    EXPECT_TRUE(test::SharedJournal().lines.back() != "Owner.R:Ping");
    engine::Time::SetTimeScale(0.0f);
    engine_.RunFrames(100);
    EXPECT_TRUE(owner.IsInvoking("Ping"));
    engine::Time::SetTimeScale(1.0f);
    engine_.RunFrames(2);
    EXPECT_EQ(test::SharedJournal().lines.back(), "Owner.R:Ping");
    EXPECT_FALSE(owner.IsInvoking("Ping"));
}

TEST_F(DeferredWorkTest, DelayedCallIsDroppedWithItsComponentAndCanBeCancelled) {
    auto& doomed = MakeOwner("Doomed");
    auto& cancelled = MakeOwner("Cancelled");
    doomed.Invoke("Ping", GameSeconds(0.1));
    cancelled.Invoke("Ping", GameSeconds(0.1));
    cancelled.CancelInvoke("Ping");
    engine_.GetScene().Destroy(doomed.GetObject());
    engine_.RunFrames(30);
    for (const auto& line : test::SharedJournal().lines)
        EXPECT_EQ(line.find(":Ping"), std::string::npos) << line;
    // A wrong method name is reported when the call is requested, not when it falls due. The
    // surviving component is used, as the other one has been destroyed.
    EXPECT_THROW(cancelled.Invoke("NoSuchMethod", GameSeconds(1.0)), std::invalid_argument);
}

}  // namespace

// An idle window sleeps exactly until the first deferred step falls due, on the clock that step
// waits on: game-time work stretched by the time scale and frozen by a pause, timed sequences not.
TEST_F(DeferredWorkTest, TimeUntilDueWorkCountsEveryKindOnItsOwnClock) {
    // Infinity means that nothing is waiting.
    EXPECT_EQ(engine_.SecondsUntilDueWork(), std::numeric_limits<double>::infinity());
    auto& owner = MakeOwner();
    owner.Invoke("Ping", GameSeconds(2.0));
    EXPECT_NEAR(engine_.SecondsUntilDueWork(), 2.0, 1e-6);
    engine_.Routines().Start(owner, Blink(steps_));  // next wakes after 1 s of game time
    EXPECT_NEAR(engine_.SecondsUntilDueWork(), 1.0, 1e-6);
    // At half speed the routine's 1 s of game time takes 2 s of real time, and the call's 2 s
    // would take 4, so the routine still comes first.
    engine::Time::SetTimeScale(0.5f);
    EXPECT_NEAR(engine_.SecondsUntilDueWork(), 2.0, 1e-6);
    // With game time stopped, neither the routine nor the call can ever fall due.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(engine_.SecondsUntilDueWork(), std::numeric_limits<double>::infinity());
    Sequence(steps_);  // past its 0 ms wait, now waiting 5000 ms of real time
    EXPECT_NEAR(engine_.SecondsUntilDueWork(), 5.0, 1e-6);
    engine_.RunFrames(60);
    // One real second has gone by: 5 - 1 = 4. The game-time work has not moved.
    EXPECT_NEAR(engine_.SecondsUntilDueWork(), 4.0, 1e-6);
    engine::Time::SetTimeScale(1.0f);
    // 130 frames are 2.17 s of game time, past both the 1 s routine and the 2 s call. The sequence
    // has used 60 + 130 = 190 of its 300 frames.
    engine_.RunFrames(130);  // the routine and the call have run; the sequence has 110 frames to go
    EXPECT_EQ(engine_.Routines().Count(), 0u);
    EXPECT_NEAR(engine_.SecondsUntilDueWork(), 110.0 / 60.0, 1e-6);
}

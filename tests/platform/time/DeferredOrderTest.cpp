#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/HookRecorder.h"
#include "platform/time/Task.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

class DeferredOrderTest : public ::testing::Test {
protected:
    void SetUp() override { test::SharedJournal().Clear(); }
    engine::Engine engine_;
    std::vector<std::string> resumed_;
};

engine::Task WaitThenNote(std::vector<std::string>& resumed, std::string name, engine::RealDuration wait) {
    co_await engine::Delay(wait);
    resumed.push_back(std::move(name));
}

// Timed sequences due in the same frame resume by due time, and those due at the same moment in
// the order they began to wait: a banner's steps started one after another keep their order.
TEST_F(DeferredOrderTest, TimedSequencesDueTogetherResumeByDueTimeThenByWhenTheyBeganToWait) {
    WaitThenNote(resumed_, "late", 300ms);
    WaitThenNote(resumed_, "tie 1", 100ms);
    WaitThenNote(resumed_, "early", 50ms);
    WaitThenNote(resumed_, "tie 2", 100ms);
    WaitThenNote(resumed_, "tie 3", 100ms);
    engine_.RunFrames(1, 0.5);
    EXPECT_THAT(resumed_, ElementsAre("early", "tie 1", "tie 2", "tie 3", "late"));
}

engine::Task WaitTwice(std::vector<std::string>& resumed, std::string name, engine::RealDuration first,
                       engine::RealDuration second) {
    co_await engine::Delay(first);
    co_await engine::Delay(second);
    resumed.push_back(std::move(name));
}

// A sequence that begins its second wait inside the frame still queues behind one that has been
// waiting for the same moment since before it.
TEST_F(DeferredOrderTest, ASecondWaitBegunInTheFrameQueuesBehindAnEarlierWaitForTheSameMoment) {
    WaitTwice(resumed_, "second wait", 0ms, 200ms);  // a 0 ms wait continues at once
    WaitThenNote(resumed_, "one wait", 200ms);
    WaitTwice(resumed_, "resumed in the frame", 100ms, 100ms);
    engine_.RunFrames(1, 0.1);
    EXPECT_TRUE(resumed_.empty());
    engine_.RunFrames(1, 0.1);
    EXPECT_THAT(resumed_, ElementsAre("second wait", "one wait", "resumed in the frame"));
}

// Delayed calls follow the same rule on game time.
TEST_F(DeferredOrderTest, DelayedCallsDueTogetherRunByDueTimeThenInTheOrderTheyWereAsked) {
    auto& first = engine_.GetScene().CreateObject("First").AddComponent<test::HookRecorder>();
    auto& second = engine_.GetScene().CreateObject("Second").AddComponent<test::HookRecorder>();
    auto& third = engine_.GetScene().CreateObject("Third").AddComponent<test::HookRecorder>();
    auto& early = engine_.GetScene().CreateObject("Early").AddComponent<test::HookRecorder>();
    first.Invoke("Ping", engine::GameSeconds(0.2));
    second.Invoke("Ping", engine::GameSeconds(0.2));
    early.Invoke("Ping", engine::GameSeconds(0.1));
    third.Invoke("Ping", engine::GameSeconds(0.2));
    engine_.RunFrames(1, 0.25);
    std::vector<std::string> pings;
    for (const std::string& line : test::SharedJournal().lines) {
        if (line.ends_with(":Ping")) pings.push_back(line);
    }
    EXPECT_THAT(pings, ElementsAre("Early.R:Ping", "First.R:Ping", "Second.R:Ping", "Third.R:Ping"));
}

}  // namespace

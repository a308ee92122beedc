#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/HookRecorder.h"
#include "platform/time/Task.h"

namespace {

using ::testing::ElementsAre;

class DeferredOrderTest : public ::testing::Test {
protected:
    void SetUp() override { test::SharedJournal().Clear(); }
    engine::Engine engine_;
    std::vector<std::string> resumed_;
};

engine::Task WaitThenNote(std::vector<std::string>& resumed, std::string name, double milliseconds) {
    co_await engine::Delay(milliseconds);
    resumed.push_back(std::move(name));
}

// Timed sequences due in the same frame resume by due time, and those due at the same moment in
// the order they began to wait: a banner's steps started one after another keep their order.
TEST_F(DeferredOrderTest, TimedSequencesDueTogetherResumeByDueTimeThenByWhenTheyBeganToWait) {
    WaitThenNote(resumed_, "late", 300);
    WaitThenNote(resumed_, "tie 1", 100);
    WaitThenNote(resumed_, "early", 50);
    WaitThenNote(resumed_, "tie 2", 100);
    WaitThenNote(resumed_, "tie 3", 100);
    engine_.RunFrames(1, 0.5);
    EXPECT_THAT(resumed_, ElementsAre("early", "tie 1", "tie 2", "tie 3", "late"));
}

engine::Task WaitTwice(std::vector<std::string>& resumed, std::string name, double first, double second) {
    co_await engine::Delay(first);
    co_await engine::Delay(second);
    resumed.push_back(std::move(name));
}

// A sequence that begins its second wait inside the frame still queues behind one that has been
// waiting for the same moment since before it.
TEST_F(DeferredOrderTest, ASecondWaitBegunInTheFrameQueuesBehindAnEarlierWaitForTheSameMoment) {
    WaitTwice(resumed_, "second wait", 0.0, 200);  // a 0 ms wait continues at once
    WaitThenNote(resumed_, "one wait", 200);
    WaitTwice(resumed_, "resumed in the frame", 100, 100);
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
    first.Invoke("Ping", 0.2f);
    second.Invoke("Ping", 0.2f);
    early.Invoke("Ping", 0.1f);
    third.Invoke("Ping", 0.2f);
    engine_.RunFrames(1, 0.25);
    std::vector<std::string> pings;
    for (const std::string& line : test::SharedJournal().lines) {
        if (line.ends_with(":Ping")) pings.push_back(line);
    }
    EXPECT_THAT(pings, ElementsAre("Early.R:Ping", "First.R:Ping", "Second.R:Ping", "Third.R:Ping"));
}

}  // namespace

/*
 * Checks how a timer turns elapsed seconds into clock text, when it counts, and that only one
 * instance survives. The formatting cases need no engine; the others run real frames in a local
 * one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/play/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace {

using _0_Quarrion::Scripts::Timer;

struct TimeCase {
    float seconds;
    const char* shown;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.shown;
}

class TimerFormatTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimerFormatTest, ShowsMinutesAndSecondsPaddedToTwoDigits) {
    EXPECT_EQ(Timer::Format(GetParam().seconds), GetParam().shown);
}

// Fractions are cut, not rounded: 59.9 stays 00:59. 754 is 12 * 60 + 34, and 6000 shows that
// minutes grow past two digits instead of rolling into hours.
INSTANTIATE_TEST_SUITE_P(Clock, TimerFormatTest,
                         ::testing::Values(TimeCase{0, "00:00"}, TimeCase{9.5f, "00:09"},
                                           TimeCase{59.9f, "00:59"}, TimeCase{60, "01:00"},
                                           TimeCase{754, "12:34"}, TimeCase{6000, "100:00"}));

// 120 stopped frames of 0.25 s leave the total at 0 and the label empty. 260 started frames add 65
// s, shown as 01:05, and 10 more after stopping add nothing.
TEST(TimerTest, CountsGameTimeIntoBothLabelsOnlyWhileStarted) {
    engine::Engine engine;
    auto& scene = engine.GetScene();
    auto& timer = scene.CreateObject("Timer").AddComponent<Timer>();
    timer.timerText = &scene.CreateObject("TimerText").AddComponent<engine::Text>();
    timer.panelTimerText = &scene.CreateObject("PanelTimerText").AddComponent<engine::Text>();

    engine.RunFrames(120, 0.25);
    EXPECT_EQ(timer.totalTime, 0);
    EXPECT_EQ(timer.timerText->text, "");

    timer.startTimer = true;
    engine.RunFrames(260, 0.25);
    EXPECT_NEAR(timer.totalTime, 65, 1e-3);
    EXPECT_EQ(timer.timerText->text, "01:05");
    EXPECT_EQ(timer.panelTimerText->text, "01:05");

    timer.startTimer = false;
    engine.RunFrames(10, 0.25);
    EXPECT_NEAR(timer.totalTime, 65, 1e-3);
    EXPECT_EQ(Timer::instance.Get(), &timer);
}

TEST(TimerTest, ASecondTimerRemovesItself) {
    engine::Engine engine;
    auto& scene = engine.GetScene();
    auto& first = scene.CreateObject("Timer").AddComponent<Timer>();
    // Held through a Ref because the object is destroyed during the frame; the Ref then tests
    // false, where a plain pointer would dangle.
    engine::Ref<engine::Object> second = &scene.CreateObject("OtherTimer");
    second->AddComponent<Timer>();
    engine.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Timer::instance.Get(), &first);
}

}  // namespace

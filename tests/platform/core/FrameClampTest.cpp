#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/HookRecorder.h"
#include "platform/time/Time.h"

namespace {

using engine::Time;

// One frame of `seconds` after a stall of the window or the machine, then an ordinary frame.
struct LongFrameCase {
    double seconds;
    float deltaTime;     // what the frame counts as, in game and unscaled time
    int steps;           // physics steps that frame
    int stepsNextFrame;  // in the 1/60 s frame after it
};

void PrintTo(const LongFrameCase& c, std::ostream* os) {
    *os << c.seconds << " s frame";
}

class LongFrame : public ::testing::TestWithParam<LongFrameCase> {
protected:
    void SetUp() override { test::SharedJournal().Clear(); }
    engine::Engine engine_;
};

// A long frame counts as a quarter of a second at most, takes at most eight physics steps, and
// keeps no more than one step of the time it dropped, so the game neither jumps ahead after a
// stall nor spends the following frames catching up.
TEST_P(LongFrame, CountsAtMostAQuarterSecondAndEightStepsAndLeavesNoBacklog) {
    const LongFrameCase c = GetParam();
    auto& recorder = engine_.GetScene().CreateObject("O").AddComponent<test::HookRecorder>();
    engine_.RunFrames(1, c.seconds);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), c.deltaTime);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.deltaTime);
    EXPECT_NEAR(Time::GameTime(), c.deltaTime, 1e-6);
    EXPECT_DOUBLE_EQ(Time::RealTime(), c.seconds) << "real time is never clamped";
    EXPECT_EQ(recorder.fixedUpdates, c.steps);
    engine_.RunFrames(1);
    EXPECT_EQ(recorder.fixedUpdates - c.steps, c.stepsNextFrame);
}

INSTANTIATE_TEST_SUITE_P(Stalls, LongFrame,
                         ::testing::Values(LongFrameCase{0.09, 0.09f, 4, 1}, LongFrameCase{0.2, 0.2f, 8, 1},
                                           LongFrameCase{0.25, 0.25f, 8, 1}, LongFrameCase{2.0, 0.25f, 8, 1},
                                           LongFrameCase{3600.0, 0.25f, 8, 1}));

TEST(LongPausedFrame, CountsAQuarterSecondOfUnscaledTimeAndNoGameTime) {
    engine::Engine engine;
    Time::SetTimeScale(0.0f);
    engine.RunFrames(1, 2.0);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::GameTime(), 0.0);
}

}  // namespace

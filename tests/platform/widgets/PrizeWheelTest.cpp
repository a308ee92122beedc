/*
 * A wheel of eight equal pieces is spun frame by frame on the engine's clock, and the tests check
 * where it stops, how it slows, how often it ticks and when its listeners run. A winner must be
 * scripted before each spin that is meant to start, because starting draws from the script and an
 * empty script throws. The fixture's listeners record starts, ticks, winning indices and the
 * resting angle, which the tests read after running frames. The default spin takes 240 frames, 4
 * seconds at 60 a second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadContext.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/time/Time.h"
#include "platform/widgets/PrizeWheel.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Eight equal pieces of 45 degrees; the draw is scripted so each test knows the winner.
class PrizeWheelTest : public ::testing::Test {
protected:
    PrizeWheelTest() : wheel(engine.GetScene().CreateObject("Wheel").AddComponent<PrizeWheel>()) {
        const char* labels[] = {"Stars", "Keys", "Diamonds", "Stars", "Keys", "Diamonds", "Stars", "Spin"};
        // Amounts run from 10 to 80, so a winner's amount identifies it even though labels repeat:
        // piece 2 gives 30.
        for (int i = 0; i < 8; ++i) wheel.pieces.push_back({"", i, labels[i], 10 * (i + 1), 1.0f});
        wheel.AddSpinStartListener([this] { ++starts; });
        wheel.AddTickListener([this] { ++ticks; });
        wheel.AddSpinEndListener([this](const PrizePiece& piece, int index) {
            ends.push_back(index);
            endAmount = piece.amount;
            // Taken inside the callback, so it shows that the wheel is already at its final angle
            // when listeners hear of the end.
            angleAtEnd = wheel.GetTransform().LocalRotation();
        });
    }
    // The time scale is global, so it is put back even if the pausing test stops early; otherwise
    // later tests would stand still.
    ~PrizeWheelTest() override { Time::SetTimeScale(1.0f); }

    // The draw that lands on piece `index` of eight equal ones: the middle of its stretch.
    void ScriptWinner(int index) { script->PushFloat(index + 0.5f); }

    Engine engine;
    PrizeWheel& wheel;
    // `random` takes ownership, and this raw pointer stays so tests can queue draws afterwards. It
    // must be declared before `random`, which is built from it.
    ScriptedRandom* script = new ScriptedRandom();
    ScopedRandom random{std::unique_ptr<RandomSource>(script)};
    int starts = 0;
    int ticks = 0;
    std::vector<int> ends;
    int endAmount = 0;
    float angleAtEnd = -1.0f;
};

TEST_F(PrizeWheelTest, EndsOnceWithTheDrawnPieceRestingUnderThePointer) {
    ScriptWinner(2);
    wheel.Spin();
    EXPECT_TRUE(wheel.IsSpinning());
    EXPECT_EQ(starts, 1);
    engine.RunFrames(239);  // 4 s at 60 frames a second: not quite
    EXPECT_TRUE(ends.empty());
    engine.RunFrames(1);
    EXPECT_THAT(ends, ElementsAre(2));
    EXPECT_EQ(endAmount, 30);
    EXPECT_FALSE(wheel.IsSpinning());
    EXPECT_EQ(wheel.PieceUnderPointer(), 2);
    // Piece 2's middle is at 112.5 degrees on the wheel; turned to sit under the pointer at 90.
    EXPECT_NEAR(angleAtEnd, 337.5f, 1e-3f);
    // Two more seconds at rest must not report the end again.
    engine.RunFrames(120);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(PrizeWheelTest, TurnsSeveralTimesAndSlowsDownToARest) {
    ScriptWinner(5);
    wheel.Spin();
    std::vector<float> stepPerSecond;
    float last = 0.0f;
    for (int second = 0; second < 4; ++second) {
        engine.RunFrames(60);
        // The angle keeps growing past 360 during the spin but is wrapped once the wheel rests, so
        // the five full turns are added back. Piece 5 rests at 90 - 247.5 + 360 = 202.5, which
        // makes 2002.5 in all.
        float now = second < 3 ? wheel.GetTransform().LocalRotation() : 5 * 360.0f + angleAtEnd;
        stepPerSecond.push_back(now - last);
        last = now;
    }
    EXPECT_GT(last, 5 * 360.0f);
    for (size_t i = 1; i < stepPerSecond.size(); ++i) EXPECT_LT(stepPerSecond[i], stepPerSecond[i - 1]);
    EXPECT_EQ(wheel.PieceUnderPointer(), 5);
}

TEST_F(PrizeWheelTest, StartWhileSpinningIsIgnoredAndDrawsNothing) {
    ScriptWinner(1);
    wheel.Spin();
    engine.RunFrames(30);
    wheel.Spin();  // a second draw would find the script empty and throw
    EXPECT_EQ(starts, 1);
    engine.RunFrames(300);
    EXPECT_THAT(ends, ElementsAre(1));
}

// From 10 degrees the pointer's angle on the wheel falls from 80 to 112.5 - 6 * 360: past the
// edges at 45, 0, -45, ... -2025 degrees, 47 pieces in all.
TEST_F(PrizeWheelTest, TicksOncePerPiecePassingThePointerEvenWhenSeveralPassInOneFrame) {
    for (float duration : {4.0f, 0.25f}) {
        // The start angle is set again for each duration because the previous spin left the wheel
        // at its own resting angle. At 0.25 s the 2127.5 degrees take 15 frames, about 142 a
        // frame, so several edges pass at once.
        wheel.GetTransform().SetLocalRotation(10.0f);
        wheel.duration = duration;
        ticks = 0;
        ScriptWinner(2);
        wheel.Spin();
        engine.RunFrames(300);
        EXPECT_EQ(ticks, 47) << "over " << duration << " s";
    }
}

TEST_F(PrizeWheelTest, PointerAngleAndTurnsSetWhereAndHowFarItStops) {
    wheel.pointerAngle = 270.0f;  // pointer at the bottom
    wheel.turns = 2;
    wheel.GetTransform().SetLocalRotation(100.0f);
    ScriptWinner(7);
    wheel.Spin();
    engine.RunFrames(120);
    // Read before the end, while the angle is not yet wrapped, so it can be compared with the
    // start plus whole turns. More than one turn is done by half time.
    float midway = wheel.GetTransform().LocalRotation();
    engine.RunFrames(120);
    EXPECT_EQ(wheel.PieceUnderPointer(), 7);
    // Piece 7's middle is at 337.5 degrees, so under a pointer at 270 the wheel rests at 292.5.
    EXPECT_NEAR(angleAtEnd, 270.0f - 337.5f + 360.0f, 1e-3f);
    EXPECT_GT(midway, 100.0f + 360.0f);
    EXPECT_LT(midway, 100.0f + 3 * 360.0f);
}

TEST_F(PrizeWheelTest, StandsStillWhileTheGameIsPaused) {
    ScriptWinner(3);
    wheel.Spin();
    engine.RunFrames(30);
    float paused = wheel.GetTransform().LocalRotation();
    Time::SetTimeScale(0.0f);
    // Far longer than what is left of the spin, so a wheel that ignored the time scale would have
    // finished.
    engine.RunFrames(600);
    EXPECT_EQ(wheel.GetTransform().LocalRotation(), paused);
    EXPECT_TRUE(ends.empty());
    Time::SetTimeScale(1.0f);
    // 30 frames were spent before the pause, so 210 would do.
    engine.RunFrames(240);
    EXPECT_THAT(ends, ElementsAre(3));
}

TEST_F(PrizeWheelTest, EndListenerMaySpinAgain) {
    // Draws are used in the order they are queued: 0 for the first spin, 4 for the one started by
    // the listener.
    ScriptWinner(0);
    ScriptWinner(4);
    wheel.AddSpinEndListener([this](const PrizePiece&, int) {
        // Relies on the fixture's listener running first, as it was added first: `ends` then holds
        // one entry after the first spin and two after the second, which stops the chain.
        if (ends.size() == 1) wheel.Spin();
    });
    wheel.Spin();
    engine.RunFrames(600);
    EXPECT_THAT(ends, ElementsAre(0, 4));
    EXPECT_EQ(starts, 2);
}

TEST_F(PrizeWheelTest, EmptyOrSwitchedOffWheelDoesNotSpin) {
    wheel.SetEnabled(false);
    wheel.Spin();
    EXPECT_FALSE(wheel.IsSpinning());
    wheel.SetEnabled(true);

    // Capturing starts here, so the one expected error belongs to the spin without pieces. No draw
    // is scripted for either spin, as both must return before drawing.
    ScopedLogCapture log;
    wheel.pieces.clear();
    wheel.Spin();
    EXPECT_FALSE(wheel.IsSpinning());
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(wheel.PieceUnderPointer(), -1);
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error), ElementsAre("PrizeWheel: Wheel has no pieces to spin"));
}

TEST_F(PrizeWheelTest, PieceCentresSplitTheWheelEvenly) {
    EXPECT_FLOAT_EQ(wheel.PieceCenterAngle(0), 22.5f);
    EXPECT_FLOAT_EQ(wheel.PieceCenterAngle(7), 337.5f);
    for (int i = 0; i < 8; ++i) {
        // Turns each middle under the pointer. The rotations run from 67.5 down to -247.5, so
        // negative angles are covered too.
        wheel.GetTransform().SetLocalRotation(wheel.pointerAngle - wheel.PieceCenterAngle(i));
        EXPECT_EQ(wheel.PieceUnderPointer(), i);
    }
}

TEST_F(PrizeWheelTest, AuthoredFieldsAndTheSpinButtonComeFromTheRegistry) {
    const ComponentType* type = ComponentRegistry::Instance().Find("PrizeWheel");
    ASSERT_NE(type, nullptr);
    LoadContext ctx(engine.GetScene(), "assets/scenes/InGame.json");
    ctx.SetCurrentObject(&wheel.GetObject());
    // Replaces the eight pieces of the fixture rather than adding to them, as the size check below
    // confirms.
    type->ReadField(
        wheel, "pieces",
        nlohmann::json::parse(R"([{"icon": "wheel_star", "label": "Stars", "amount": 50, "chance": 0},
                                              {"icon": "wheel_key", "label": "Keys", "amount": 1, "chance": 3}])"),
        ctx);
    type->ReadField(wheel, "duration", 2.0, ctx);
    type->ReadField(wheel, "turns", 3, ctx);
    type->ReadField(wheel, "pointerAngle", 0.0, ctx);
    ASSERT_EQ(wheel.pieces.size(), 2u);
    EXPECT_EQ(wheel.pieces[1].icon, "wheel_key");
    EXPECT_EQ(wheel.duration, 2.0f);
    EXPECT_EQ(wheel.turns, 3);
    EXPECT_EQ(wheel.pointerAngle, 0.0f);

    script->PushFloat(3.0f);  // the top of the draw: still the only piece with a chance
    // The bound call does the same as Spin on this wheel. With the duration now 2 seconds, 120
    // frames bring it to its end.
    type->BindMethod("Spin", nullptr, nullptr)(wheel);
    engine.RunFrames(120);
    EXPECT_THAT(ends, ElementsAre(1));
}

}  // namespace
}  // namespace engine

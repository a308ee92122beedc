// The small motion effects of the UI: the button squash, the frame-rate label, the spin and the
// held rotation, and the canvas setting that gives every button its squash.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "shell/ClickAnimationForButtons.h"
#include "shell/FPSHUD.h"
#include "shell/Rotate.h"
#include "shell/ScaleAnimation.h"
#include "shell/UIButtonClickAnimation.h"
#include "shell/UIRotation.h"

namespace {

// Event and tween systems around an engine whose frames have whatever length a test asks for. The
// engine is declared last and so destroyed first, while the log capture and both systems it was
// given still exist.
class MotionEffectsTest : public ::testing::Test {
protected:
    MotionEffectsTest() {
        engine_.AddSystem(events_);
        engine_.AddSystem(tweens_);
    }
    // The systems leave in the reverse of the order they joined. The time scale is shared by the
    // whole process, so a test that stopped the clock would otherwise leave it stopped for the
    // next one.
    ~MotionEffectsTest() override {
        engine_.RemoveSystem(tweens_);
        engine_.RemoveSystem(events_);
        engine::Time::SetTimeScale(1);
    }

    engine::Object& Make(const char* name) { return engine_.GetScene().CreateObject(name); }
    void Frames(int count, double frame = 1.0 / 60) { engine_.RunFrames(count, frame); }

    engine::ScopedLogCapture log_;
    engine::EventSystem events_;
    engine::TweenSystem tweens_;
    engine::Engine engine_;
};

// Two tweens: down to (0.85, 0.85, 0.7) in 0.025 s, then back to 1 over the next 0.025 s; they
// count real time, so a press on the pause page (game clock stopped) squashes and springs back too.
TEST_F(MotionEffectsTest, APressSquashesTheButtonFor25MsAndSpringsItBackOverTheNext25Ms) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        engine::Object& button = Make("Btn");
        // A scale other than 1 shows that enabling the squash really sets full size and does not
        // just find it there.
        button.GetTransform().SetLocalScale({2, 2, 1});
        button.AddComponent<engine::Button>();
        button.AddComponent<UIButtonClickAnimation>();
        EXPECT_EQ(button.GetTransform().LocalScale(), (engine::Vec3{1, 1, 1})) << "enabling sets full size";
        Frames(1, 0.005);
        events_.Press(button);
        // At 20 of 25 ms a straight-line tween would stand at 1 - 0.15 x 0.8 = 0.88 in x and y,
        // and at 1 - 0.3 x 0.8 = 0.76 in z. The limits leave room for other easing.
        Frames(4, 0.005);  // 20 ms: on the way down, z squashed most
        const engine::Vec3 squashing = button.GetTransform().LocalScale();
        EXPECT_LT(squashing.x, 0.9f);
        EXPECT_GE(squashing.x, 0.85f);
        EXPECT_FLOAT_EQ(squashing.x, squashing.y);
        EXPECT_LT(squashing.z, 0.8f);
        // 10 ms into the way back, a straight line gives 0.85 + 0.15 x 0.4 = 0.91, above the 0.88
        // of the earlier sample.
        Frames(3, 0.005);  // 35 ms: springing back
        const engine::Vec3 springing = button.GetTransform().LocalScale();
        EXPECT_GT(springing.x, squashing.x);
        EXPECT_LT(springing.x, 1.0f);
        Frames(4, 0.005);  // 55 ms after the press
        EXPECT_EQ(button.GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
        EXPECT_FALSE(engine::Tween::IsTweening(button));
    }
}

// The canvas component looks for buttons again as frames pass, so it must both find late ones and
// recognise those it has already served.
TEST_F(MotionEffectsTest, EveryButtonUnderTheCanvasGetsTheSquashListsMadeLaterToo) {
    engine::Object& canvas = Make("Canvas");
    engine::Object& page = engine_.GetScene().CreateObject("Page", &canvas.GetTransform());
    engine::Object& play = engine_.GetScene().CreateObject("PlayBtn", &page.GetTransform());
    play.AddComponent<engine::Button>();
    engine::Object& growing = engine_.GetScene().CreateObject("CloseBtn", &page.GetTransform());
    // A button at zero scale stands for one that another effect is about to grow. The squash sets
    // scale 1 when enabled, which would make it pop up at once, so it must be left out.
    growing.GetTransform().SetLocalScale({0, 0, 1});
    growing.AddComponent<engine::Button>();
    engine::Object& outside = Make("OtherBtn");
    outside.AddComponent<engine::Button>();
    canvas.AddComponent<ClickAnimationForButtons>();
    Frames(1);
    EXPECT_NE(play.GetComponent<UIButtonClickAnimation>(), nullptr);
    EXPECT_EQ(growing.GetComponent<UIButtonClickAnimation>(), nullptr) << "its size is someone else's";
    EXPECT_EQ(growing.GetTransform().LocalScale().x, 0);
    EXPECT_EQ(outside.GetComponent<UIButtonClickAnimation>(), nullptr);

    engine::Object& level = engine_.GetScene().CreateObject("Level_7", &page.GetTransform());
    level.AddComponent<engine::Button>();
    Frames(1);
    EXPECT_NE(level.GetComponent<UIButtonClickAnimation>(), nullptr);
    Frames(1);
    // The button and its squash make two components; a third would mean that a later pass had
    // added the squash again.
    EXPECT_EQ(level.Components().size(), 2u) << "one squash, not one a frame";
}

struct RateCase {
    double frameSeconds;
    const char* shown;
    engine::Color colour;
};

// googletest finds this through the type's namespace and names the case by its label text in
// messages, where it would otherwise print raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.shown;
}

class FrameRateLabelTest : public MotionEffectsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FrameRateLabelTest, ShowsTheAverageEveryHalfSecondInWhiteOrYellowBelow30) {
    engine::Object& object = Make("FPS");
    engine::Text& label = object.AddComponent<engine::Text>();
    object.AddComponent<FPSHUD>();
    // The added 0.5 rounds to the nearest whole frame, since the cast alone cuts off and could
    // lose one to floating-point error. The cases give 30, 20 and 10 frames.
    const int framesPerHalfSecond = static_cast<int>(0.5 / GetParam().frameSeconds + 0.5);
    Frames(1, GetParam().frameSeconds);  // Start
    Frames(framesPerHalfSecond, GetParam().frameSeconds);
    EXPECT_EQ(label.text, GetParam().shown);
    EXPECT_EQ(label.color.r, GetParam().colour.r);
    EXPECT_EQ(label.color.g, GetParam().colour.g);
    EXPECT_EQ(label.color.b, GetParam().colour.b);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRateLabelTest,
                         ::testing::Values(RateCase{1.0 / 60, "60.00 FPS", {1, 1, 1, 1}},
                                           RateCase{1.0 / 40, "40.00 FPS", {1, 1, 1, 1}},
                                           RateCase{
                                               1.0 / 20, "20.00 FPS", {1, 0.92156863f, 0.015686275f, 1}}));

// Ten frames of 0.05 s fill the first half second. From then on a slow label is rewritten each
// frame from a growing average, and the count starts again only when that average is back at 30 or
// more.
TEST_F(MotionEffectsTest, TheFrameRateLabelTurnsWhiteAgainWhenTheRateRecovers) {
    engine::Object& object = Make("FPS");
    engine::Text& label = object.AddComponent<engine::Text>();
    FPSHUD& hud = object.AddComponent<FPSHUD>();
    Frames(10, 1.0 / 20);
    EXPECT_EQ(label.text, "20.00 FPS");
    EXPECT_EQ(hud.frames, 10);
    Frames(1, 1.0 / 20);
    EXPECT_EQ(hud.frames, 11) << "nothing reset while slow: the label is rewritten every frame";
    Frames(3, 1.0 / 60);
    // The average is taken over the rates of the single frames, 400 / 14 = 28.57. Dividing 14
    // frames by the 0.6 s they lasted would give 23.33 instead.
    EXPECT_EQ(label.text, "28.57 FPS") << "the running average, (11 x 20 + 3 x 60) / 14";
    // Blue tells the two colours apart most clearly: almost 0 in the yellow, 1 in white.
    EXPECT_EQ(label.color.b, 0.015686275f);
    Frames(1, 1.0 / 60);
    EXPECT_EQ(label.text, "30.67 FPS") << "(11 x 20 + 4 x 60) / 15: back at 30 or more";
    EXPECT_EQ(label.color.b, 1.0f);
    EXPECT_EQ(hud.frames, 0) << "reset once white again";
}

// With the game clock stopped a frame lasts zero game seconds, and a rate worked out from that
// would be infinite. The sum must stay finite, which takes unscaled time.
TEST_F(MotionEffectsTest, TheFrameRateLabelGoesOnCountingWhileTheGameIsPaused) {
    engine::Object& object = Make("FPS");
    engine::Text& label = object.AddComponent<engine::Text>();
    FPSHUD& hud = object.AddComponent<FPSHUD>();
    engine::Time::SetTimeScale(0);
    Frames(31);
    EXPECT_EQ(label.text, "60.00 FPS");
    EXPECT_TRUE(std::isfinite(hud.accum));
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

// The missing Text is noticed in the first frame; switching itself off keeps the component from
// needing a label in later frames.
TEST_F(MotionEffectsTest, AFrameRateLabelWithoutATextSaysSoAndSwitchesOff) {
    FPSHUD& hud = Make("FPS").AddComponent<FPSHUD>();
    Frames(1);
    EXPECT_FALSE(hud.Enabled());
    EXPECT_TRUE(log_.Sink().Contains("UtilityFramesPerSecond needs a Text component!"));
}

// A pulse from 1 to 1.2 with a start delay of 1 s, halves of 0.5 s and rests of 2 s, in 10 ms
// frames: at its top 1.5 s after enabling, back at rest at 2 s, growing again from 4 s.
TEST_F(MotionEffectsTest, ThePulseGrowsShrinksAndRestsOnItsTimings) {
    engine::Object& button = Make("NewestLevel");
    // The object stays inactive until the timings are set, because enabling it is what starts the
    // delay and the pulse.
    button.SetActive(false);
    ScaleAnimation& pulse = button.AddComponent<ScaleAnimation>();
    pulse.startposition = {1, 1, 1};
    pulse.endPosition = {1.2f, 1.2f, 1};
    // Despite its name this is a duration: each half of the pulse takes 0.5 s, so a larger value
    // makes it slower.
    pulse.speed = 0.5f;
    pulse.delay = engine::GameSeconds(2);
    pulse.AnimStartDelayTime = engine::GameSeconds(1);
    button.SetActive(true);
    double clock = 0;
    auto runTo = [&](double seconds) {
        // Stopping within half a frame of the target keeps the rounding error of the repeated 0.01
        // from adding or dropping a frame. The clock counts from enabling and goes on while the
        // object is off.
        while (clock + 0.005 < seconds) {
            Frames(1, 0.01);
            clock += 0.01;
        }
    };
    auto scale = [&] { return button.GetTransform().LocalScale().x; };
    runTo(0.98);
    EXPECT_FLOAT_EQ(scale(), 1) << "resting through the start delay";
    // The growth starts at 1 s, so 0.25 s of its 0.5 s have passed: 1 + 0.2 x 0.5 = 1.1.
    runTo(1.25);
    EXPECT_NEAR(scale(), 1.1f, 0.01f) << "halfway up";
    runTo(1.52);
    EXPECT_NEAR(scale(), 1.2f, 0.01f) << "at the top";
    runTo(1.75);
    EXPECT_NEAR(scale(), 1.1f, 0.01f) << "halfway down";
    runTo(2.05);
    EXPECT_FLOAT_EQ(scale(), 1) << "back at rest";
    runTo(3.95);
    EXPECT_FLOAT_EQ(scale(), 1) << "resting for 2 s";
    // The rest runs from 2 s to 4 s without a second start delay, so this is again a quarter
    // second into a growth.
    runTo(4.25);
    EXPECT_NEAR(scale(), 1.1f, 0.01f) << "the next pulse";

    // Switched off mid-pulse it freezes; switched on again it keeps that scale through the start
    // delay, then starts over from the resting scale.
    button.SetActive(false);
    const float frozen = scale();
    runTo(5);
    EXPECT_FLOAT_EQ(scale(), frozen);
    button.SetActive(true);
    runTo(5.95);
    EXPECT_FLOAT_EQ(scale(), frozen);
    // Enabled again at 5 s, the pulse starts at 6 s. Growing on from the frozen 1.1 would give
    // about 1.15 here; 1.1 shows that it began at 1.
    runTo(6.25);
    EXPECT_NEAR(scale(), 1.1f, 0.01f);
}

TEST_F(MotionEffectsTest, ASpinTurns100DegreesASecondOfGameTimeAndStopsWhilePaused) {
    engine::Object& coin = Make("Coin");
    Rotate& spin = coin.AddComponent<Rotate>();
    Frames(1);
    Frames(60);
    // The single frame before the 60 turns it as well, so 61 frames of 1/60 s make 101.67 degrees.
    EXPECT_NEAR(spin.angle.y, 100 + 100.0 / 60, 1e-2);
    // The turn about the upright axis is shown flat, as a width equal to the cosine of the angle.
    // Past 90 degrees the width is negative and the picture mirrored, about -0.20 here.
    EXPECT_NEAR(coin.GetTransform().LocalScale().x, std::cos(spin.angle.y * 3.14159265f / 180), 1e-4);
    engine::Time::SetTimeScale(0);
    const float before = spin.angle.y;
    Frames(60);
    EXPECT_FLOAT_EQ(spin.angle.y, before);
}

TEST_F(MotionEffectsTest, TheHeldRotationFollowsTheStartPulledTowardTheEndByTheFrameTime) {
    engine::Object& from = Make("From");
    engine::Object& to = Make("To");
    from.GetTransform().SetRotation(0);
    to.GetTransform().SetRotation(90);
    engine::Object& pointer = Make("Pointer");
    UIRotation& hold = pointer.AddComponent<UIRotation>();
    hold.StartRotation = &from;
    hold.EndRotation = &to;
    hold.Speed = 30;
    Frames(1, 1.0 / 60);  // weight 0.5: halfway, as quaternions blend
    // A second equal frame must change nothing. Blending on from the pointer's own 45 degrees
    // would have reached 67.5.
    Frames(1, 1.0 / 60);
    EXPECT_NEAR(pointer.GetTransform().Rotation(), 45, 1e-3);
    Frames(1, 1.0 / 20);  // weight clamped to 1
    EXPECT_NEAR(pointer.GetTransform().Rotation(), 90, 1e-3);
    // Halfway from -30 to 90 is 30, although the pointer stood at 90 a frame ago.
    from.GetTransform().SetRotation(-30);
    Frames(1, 1.0 / 60);
    EXPECT_NEAR(pointer.GetTransform().Rotation(), 30, 1e-3) << "nothing builds up between frames";
    // The two angles lie 20 degrees apart across the half turn; a plain average of the numbers
    // would give 0, the opposite direction.
    EXPECT_NEAR(UIRotation::BlendDegrees(170, -170, 0.5f), 180, 1e-3) << "the shorter way round";
    EXPECT_NEAR(std::abs(UIRotation::BlendDegrees(170, -170, 0.5f)), 180, 1e-3);
}

}  // namespace

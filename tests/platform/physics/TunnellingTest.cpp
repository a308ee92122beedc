#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

#include "PhysicsScene.h"
#include "platform/log/ScopedLogCapture.h"

namespace engine::physics_tests {
namespace {

constexpr float kBrick = 0.9f;
constexpr float kRowY = 0.0f;

// A row of touching 0.9-unit bricks along y = 0, and a small ball fired at it from below at
// `speed` units/s, `degrees` above the horizontal.
class PhysicsTunnelling : public PhysicsScene,
                          public ::testing::WithParamInterface<std::tuple<float, float>> {
protected:
    void BuildRow() {
        for (int i = -15; i <= 15; ++i) MakeBox({i * kBrick, kRowY}, {kBrick, kBrick}, "Brick");
    }
};

TEST_P(PhysicsTunnelling, FastBallBouncesOffARowOfBricks) {
    auto [speed, degrees] = GetParam();
    BuildRow();
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    Vec2 velocity{std::cos(radians) * speed, std::sin(radians) * speed};
    // Start so close that the first step would carry the ball through the row if nothing stopped
    // it: it reaches the row after a quarter of the step, near x = 0.
    float gap = 0.25f * velocity.y * Time::kFixedDeltaTime;
    Vec2 start{-velocity.x * gap / velocity.y, kRowY - kBrick / 2 - 0.15f - gap};
    Object& ball = MakeBall(start, velocity, 0.15f);
    for (int i = 0; i < 20; ++i) {
        Step();
        ASSERT_LT(At(ball).y, kRowY - kBrick / 2) << "step " << i << ": the ball is inside or past the row";
    }
    EXPECT_GE(Log(ball).Count("enter"), 1);
    EXPECT_LT(Body(ball).Velocity().y, 0.0f) << "it bounced back down";
    EXPECT_NEAR(Body(ball).Velocity().Length(), speed, speed * 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndAngles, PhysicsTunnelling,
                         ::testing::Combine(::testing::Values(10.0f, 50.0f, 100.0f, 110.0f, 150.0f),
                                            ::testing::Values(90.0f, 60.0f, 30.0f, 10.0f)));

// Plain substeps instead of time-of-impact solving keep a body out of a row of shapes as long as it
// moves less per substep than the thinnest shape plus its own width: here 0.8-unit bricks, a ball
// of radius 0.4 and up to 110 units/s in three substeps. (They do not stop a body wedging into a
// gap narrower than itself, which is why the game keeps time of impact on.)
class PhysicsSubsteps : public PhysicsScene,
                        public ::testing::WithParamInterface<std::tuple<float, float>> {};

TEST_P(PhysicsSubsteps, ABallNeverCrossesARowOfBricks) {
    auto [speed, degrees] = GetParam();
    world.SetSubsteps(3);
    world.SetContinuous(false);
    constexpr float kSmall = 0.8f;
    for (int i = -15; i <= 15; ++i) MakeBox({i * kSmall, kRowY}, {kSmall, kSmall}, "Brick");
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    Vec2 velocity{std::cos(radians) * speed, std::sin(radians) * speed};
    Object& ball = MakeBall({0, kRowY - kSmall / 2 - 0.4f - 0.01f}, velocity, 0.4f);
    for (int i = 0; i < 20; ++i) {
        Step();
        ASSERT_LT(At(ball).y, kRowY) << "step " << i << ": the ball's centre is past the row's middle";
    }
    EXPECT_GE(Log(ball).Count("enter"), 1);
    EXPECT_LT(Body(ball).Velocity().y, 0.0f) << "it bounced back down";
    EXPECT_NEAR(Body(ball).Velocity().Length(), speed, speed * 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(GameSpeeds, PhysicsSubsteps,
                         ::testing::Combine(::testing::Values(70.0f, 100.0f, 110.0f),
                                            ::testing::Values(90.0f, 45.0f, 10.0f)));

TEST(PhysicsSubstepSetting, OutOfRangeIsRefusedWithAReason) {
    engine::ScopedLogCapture log;
    PhysicsWorld world;
    world.SetSubsteps(3);
    world.SetSubsteps(0);
    EXPECT_EQ(world.Substeps(), 3);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "physics: substeps must be 1 to 16, got 0; keeping 3"));
}

using PhysicsTunnellingBreaks = PhysicsScene;

// Breaking on touch (the game's brick hit) makes a hole one brick wide, never more per contact.
TEST_F(PhysicsTunnellingBreaks, BallBreaksOnlyTheBrickItTouches) {
    std::vector<Object*> bricks;
    for (int row = 0; row < 4; ++row) {
        bricks.push_back(&MakeBox({0, row * kBrick}, {kBrick, kBrick}, "Brick" + std::to_string(row)));
    }
    Object& ball = MakeBall({0, -3}, {0, 110}, 0.15f);
    Log(ball).onEnter = [](const Collision2D& c) { c.object->SetActive(false); };
    Step(5);
    EXPECT_FALSE(bricks[0]->ActiveSelf());
    EXPECT_TRUE(bricks[1]->ActiveSelf());
    EXPECT_LT(At(ball).y, 0.0f);
    EXPECT_LT(Body(ball).Velocity().y, 0.0f);
}

}  // namespace
}  // namespace engine::physics_tests

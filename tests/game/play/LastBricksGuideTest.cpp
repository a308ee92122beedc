// Among the last bricks, a ball that keeps missing them leans toward one: only while it climbs,
// only toward a brick ahead of it, a few degrees a step, its speed unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/play/LastBricksGuide.h"
#include "game/play/PlayField.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/ScopedRandom.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

class LastBricksGuideTest : public PlayField {
public:
    LastBricksGuideTest() {
        guide_ = &engine_.GetScene().CreateObject("Level").AddComponent<LastBricksGuide>();
        guide_->lastShare = 0.05f;
        guide_->missedBounces = 3;
        guide_->turnDegreesPerSecond = 45;
        guide_->aheadDegrees = 35;
        Frames(1);
    }

    engine::Object& Wall(const char* name, engine::Vec2 at, engine::Vec2 size) {
        engine::Object& wall = engine_.GetScene().CreateObject(name);
        wall.SetTag("Wall");
        wall.GetTransform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return wall;
    }

    // `standing` bricks far out to the left, after `broken` of the level's bricks went.
    void LevelLeft(int standing, int broken) {
        for (int i = 0; i < standing; ++i) Brick({-50, -20 - static_cast<float>(i), 0});
        level_->destroyedCellsCount = broken;
    }

    LastBricksGuide* guide_ = nullptr;
    engine::ScopedRandom seeded_{5};
};

// A closed box with a steel floor above the paddle: a ball going straight up and down through its
// middle bounces in the same line for good, and the lone brick beside that line is never struck
// unless something bends the ball toward it.
TEST_F(LastBricksGuideTest, ABallLoopingPastTheLastBrickReachesItWithinAFewBounces) {
    Wall("Left", {-kColX, 0}, {4, 200});
    Wall("Right", {kColX, 0}, {4, 200});
    Wall("Top", {0, 66}, {200, 4});
    Wall("Floor", {0, -42}, {200, 4});
    engine::Object& lone = Brick({12, 30, 0});
    LevelLeft(1, 98);  // two of a hundred bricks stand
    Ball& ball = FlyingBall({0, -30, 0});
    Frames(1);
    ball.GetTransform().SetPosition({0, -30, 0});
    ball.rigidbody->SetVelocity({0, ball.speed});

    // One crossing of the box takes about 1.5 s: the first two bounces leave the line as it was.
    for (int frame = 0; frame < 170; ++frame) {
        Frames(1);
        ASSERT_NEAR(ball.GetTransform().Position().x, 0, 1e-3)
            << "bent before three bounces, frame " << frame;
    }
    // The fourth bounce, off the floor, is the first climb after three misses; six are plenty.
    int frames = 0;
    for (; frames < 6 * 90 && lone.ActiveSelf(); ++frames) {
        Frames(1);
        ASSERT_NEAR(ball.rigidbody->Velocity().Length(), ball.speed, 1e-2) << frames;
    }
    EXPECT_FALSE(lone.ActiveSelf()) << "still missing the last brick after six more crossings";
    EXPECT_EQ(level_->destroyedCellsCount, 99);
}

// Whether one physics step bends a ball climbing straight up at the origin; it climbs straight again after.
bool BentInOneStep(Ball& ball) {
    ball.GetTransform().SetPosition({0, 0, 0});
    ball.rigidbody->SetVelocity({0, ball.speed});
    ball.FixedUpdate();
    const bool bent = std::abs(ball.rigidbody->Velocity().x) > 1e-4f;
    ball.rigidbody->SetVelocity({0, ball.speed});
    return bent;
}

// Side-wall contacts leave a climbing ball's heading as it was: they only count as misses.
void Misses(Ball& ball, engine::Object& wall, int count) {
    for (int i = 0; i < count; ++i) ball.OnCollisionEnter(Contact(wall, {1, 0}));
}

TEST_F(LastBricksGuideTest, BreakingABrickOrGoingBackToThePoolStartsTheCountOfMissesAgain) {
    Brick({10, 60, 0});
    engine::Object& struck = Brick({-50, -20, 0});
    LevelLeft(0, 97);
    engine::Object& side = Wall("Side", {-60, 0}, {4, 200});
    engine::Object& bottom = Wall("Bottom", {0, -70}, {200, 4});
    bottom.SetTag("Kill");
    Ball& ball = FlyingBall({0, 0, 0});
    Frames(1);

    Misses(ball, side, 3);
    EXPECT_TRUE(BentInOneStep(ball)) << "three misses";
    ball.OnCollisionEnter(Contact(struck, {1, 0}));
    EXPECT_FALSE(struck.ActiveSelf());
    EXPECT_FALSE(BentInOneStep(ball)) << "a brick has just gone";
    Misses(ball, side, 3);
    EXPECT_TRUE(BentInOneStep(ball)) << "three misses since that brick";
    ball.OnCollisionEnter(Contact(bottom, {0, 1}));
    ASSERT_FALSE(ball.GetObject().ActiveSelf()) << "parked";
    ball.GetObject().SetActive(true);  // the pool hands it out again
    EXPECT_FALSE(BentInOneStep(ball)) << "back from the pool";
}

struct SteerCase {
    std::string name;
    int standing;        // bricks standing, the lone one included
    int broken;          // bricks already broken
    engine::Vec2 brick;  // the lone brick, from a ball at the origin
    engine::Vec2 heading;
    int bounces;          // since the ball last broke a brick
    float turnedDegrees;  // counter-clockwise, what the guide does to the heading in one step
};

void PrintTo(const SteerCase& c, std::ostream* out) {
    *out << c.name;
}

class LastBricksGuideSteer : public LastBricksGuideTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(LastBricksGuideSteer, TurnsTheHeadingAsTheRulesSayAndKeepsItsSpeed) {
    const SteerCase& c = GetParam();
    Brick({c.brick.x, c.brick.y, 0});
    LevelLeft(c.standing - 1, c.broken);
    const engine::Vec2 steered = guide_->Steer({0, 0}, c.heading, c.bounces, 0.02f);
    const float turned =
        std::atan2(c.heading.x * steered.y - c.heading.y * steered.x, engine::Vec2::Dot(c.heading, steered)) /
        kDegToRad;
    EXPECT_NEAR(turned, c.turnedDegrees, 1e-3);
    EXPECT_NEAR(steered.Length(), c.heading.Length(), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastBricksGuideSteer,
    ::testing::Values(
        // 45 degrees a second over one 0.02 s step is 0.9 degrees; the brick lies 9.5 degrees right.
        SteerCase{"GuidedAfterThreeMisses", 1, 99, {10, 60}, {0, 70}, 3, -0.9f},
        SteerCase{"GuidedWithTheLastTwentiethStanding", 5, 95, {10, 60}, {0, 70}, 7, -0.9f},
        SteerCase{"TurnsNoFurtherThanTheLineToTheBrick", 1, 99, {0.5f, 100}, {0, 70}, 3, -0.2865f},
        SteerCase{"TwoMissesAreNotYetAHunt", 1, 99, {10, 60}, {0, 70}, 2, 0},
        SteerCase{"MoreThanTheLastTwentiethStanding", 6, 94, {10, 60}, {0, 70}, 3, 0},
        SteerCase{"AFallingBallLandsWhereItWasRead", 1, 99, {10, -60}, {0, -70}, 3, 0},
        SteerCase{"ABrickOffToTheSideDrawsNothing", 1, 99, {60, 20}, {0, 70}, 3, 0}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

/*
 * Steps a physics world by the fixed 0.02 s and compares speeds and places with values worked out
 * by hand, for free flight, forces, gravity, friction and bodies that are switched off and on.
 * Step, from the PhysicsScene fixture, drives the world directly so that step counts are exact;
 * the last test goes through engine frames instead. Places travel both ways: a dynamic body writes
 * its transform, a kinematic one follows it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "PhysicsScene.h"

namespace engine::physics_tests {
namespace {

struct MotionCase {
    float speed;
    int substeps;  // the game scene takes two
};

void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.speed << " units/s in " << c.substeps << " substeps";
}

// PhysicsScene is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RigidbodyMotion : public PhysicsScene, public ::testing::WithParamInterface<MotionCase> {};

// Box2D caps travel per step; the ball must neither be slowed by it nor drift in free flight, and
// the substeps of a step together cover that one step.
TEST_P(RigidbodyMotion, BallKeepsItsSpeedAndCoversTheDistance) {
    const float speed = GetParam().speed;
    world.SetSubsteps(GetParam().substeps);
    // (3, 4) has length 5, so the direction is (0.6, 0.8) and the ball moves along both axes.
    Vec2 direction = Vec2{3.0f, 4.0f}.Normalized();
    Object& ball = MakeBall({0, 0}, direction * speed);
    const int steps = 200;
    for (int i = 0; i < steps; ++i) {
        Step();
        ASSERT_NEAR(Body(ball).Velocity().Length(), speed, speed * 1e-5f) << "step " << i;
        // Step i has already run, hence i + 1. The tolerance grows with speed: at 110 units/s it
        // is 0.11 units.
        ASSERT_NEAR(At(ball).Length(), speed * (i + 1) * Time::kFixedDeltaTime, speed * 1e-3f)
            << "step " << i;
    }
    // The dot product of two unit vectors is 1 only when they point the same way, which catches
    // sideways drift that the distance check would miss.
    EXPECT_NEAR(Vec2::Dot(At(ball).Normalized(), direction), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RigidbodyMotion,
                         ::testing::Values(MotionCase{1.0f, 1}, MotionCase{50.0f, 1}, MotionCase{110.0f, 1},
                                           MotionCase{190.0f, 1}, MotionCase{1.0f, 2}, MotionCase{110.0f, 2},
                                           MotionCase{190.0f, 2}, MotionCase{110.0f, 3}));

using RigidbodyForces = PhysicsScene;

// F = m a over one 0.02 s step, in world units: the launch force of a ball.
TEST_F(RigidbodyForces, AddForceActsForOneStepInWorldUnits) {
    Object& ball = MakeBall({0, 0}, {0, 0});
    Body(ball).SetMass(2.0f);
    Body(ball).AddForce({0, 10});
    Step();
    EXPECT_NEAR(Body(ball).Velocity().y, 10.0f / 2.0f * Time::kFixedDeltaTime, 1e-6f);
    Step();
    // Still 10 / 2 * 0.02 = 0.1; a force that stayed on would have doubled it to 0.2.
    EXPECT_NEAR(Body(ball).Velocity().y, 0.1f, 1e-6f) << "the force lasts one step only";
}

TEST_F(RigidbodyForces, GravityIsOffByDefaultAndScalesPerBody) {
    Object& plain = MakeBall({0, 0}, {0, 0}, 0.25f, "Plain");
    Step(10);
    EXPECT_EQ(Body(plain).Velocity(), (Vec2{0, 0}));

    world.SetGravity({0, -10});
    Object& floating = MakeBall({5, 0}, {0, 0}, 0.25f, "Floating");
    Body(floating).SetGravityScale(0.0f);
    Step(50);
    // Gravity set later also reaches a body made before it: 50 steps of 0.02 s at -10 give -10.
    EXPECT_NEAR(Body(plain).Velocity().y, -10.0f, 1e-4f);
    EXPECT_EQ(Body(floating).Velocity(), (Vec2{0, 0}));
}

TEST_F(RigidbodyForces, DynamicBodiesWriteTheirPlaceBackIntoTheTransform) {
    Object& holder = GetScene().CreateObject("Holder");
    holder.GetTransform().SetPosition({10, 0});
    holder.GetTransform().SetLocalScale({2, 2, 1});
    Object& ball = MakeBall({0, 0}, {50, 0});
    ball.GetTransform().SetParent(&holder.GetTransform());
    Step(5);
    EXPECT_NEAR(At(ball).x, 5.0f, 1e-4f);
    // The ball flew from 0 to 5 in the world. Under a parent at 10 with scale 2 that is (5 - 10) /
    // 2 = -2.5.
    EXPECT_NEAR(ball.GetTransform().LocalPosition().x, -2.5f, 1e-4f) << "written through the parent";
}

// The paddle: moved by its transform every frame, a ball bounces off it where it is now.
TEST_F(RigidbodyForces, KinematicBodyFollowsItsTransform) {
    Object& paddle = MakeBox({0, 0}, {4, 1}, "Paddle");
    paddle.AddComponent<Rigidbody2D>().SetBodyType(BodyType::Kinematic);
    // Lets the world step with the paddle at x = 0 first, so the move below has to be picked up
    // from the transform.
    Step();
    paddle.GetTransform().SetPosition({20, 0});
    // At x = 20 the ball would miss a paddle left at 0, which spans -2 to 2. It falls 2.25 units
    // to touch, about 0.11 s, well within the 20 steps.
    Object& ball = MakeBall({20, 3}, {0, -20});
    Step(20);
    EXPECT_EQ(Log(ball).Count("enter"), 1);
    EXPECT_GT(Body(ball).Velocity().y, 0.0f);
    EXPECT_NEAR(At(paddle).x, 20.0f, 1e-5f);
}

TEST_F(RigidbodyForces, FixedRotationByDefaultSpinsWhenFreed) {
    Object& wall = MakeBox({0, -1}, {10, 1}, "Floor");
    // Friction is what turns a ball on landing, and a box has none by default, so the floor and
    // both balls are given some.
    wall.GetComponent<Collider2D>()->SetFriction(1.0f);
    Object& fixed = MakeBall({-3, 0.3f}, {10, -5}, 0.25f, "Fixed");
    Object& free = MakeBall({3, 0.3f}, {10, -5}, 0.25f, "Free");
    fixed.GetComponent<Collider2D>()->SetFriction(1.0f);
    free.GetComponent<Collider2D>()->SetFriction(1.0f);
    Body(free).SetFixedRotation(false);
    Step(10);
    EXPECT_EQ(fixed.GetTransform().Rotation(), 0.0f);
    EXPECT_NE(free.GetTransform().Rotation(), 0.0f);
}

TEST_F(RigidbodyForces, VelocityIsKeptWhileSwitchedOff) {
    Object& ball = MakeBall({0, 0}, {30, 40});
    Step();
    ball.SetActive(false);
    EXPECT_FALSE(Body(ball).IsInWorld());
    EXPECT_EQ(Body(ball).Velocity(), (Vec2{30, 40}));
    // Moved while out of the world: on return the body must start from the transform, not from
    // where it left, and reach -10 + 3 = -7.
    ball.GetTransform().SetPosition({-10, 0});
    ball.SetActive(true);
    EXPECT_TRUE(Body(ball).IsInWorld());
    Step(5);
    EXPECT_NEAR(At(ball).x, -10.0f + 30.0f * 0.1f, 1e-4f) << "starts again where it was put";
}

TEST_F(RigidbodyForces, NotSimulatedRemovesBodyAndShapes) {
    Object& ball = MakeBall({0, 0}, {10, 0});
    Step();
    Body(ball).SetSimulated(false);
    EXPECT_FALSE(Body(ball).IsInWorld());
    Step();
    // The body is checked right after the switch, the collider after a further step, both on the
    // way out and on the way back.
    EXPECT_FALSE(ball.GetComponent<Collider2D>()->IsInWorld());
    Body(ball).SetSimulated(true);
    Step();
    EXPECT_TRUE(ball.GetComponent<Collider2D>()->IsInWorld());
    EXPECT_EQ(Body(ball).Velocity(), (Vec2{10, 0}));
}

// The engine drives the world: 60 frames of 1/60 s are 50 physics steps.
TEST_F(RigidbodyForces, EngineFramesStepTheWorld) {
    Object& ball = MakeBall({0, 0}, {10, 0});
    engine.RunFrames(60);
    // One step of travel, 0.2 units, is allowed because rounding in the summed frame times can put
    // the last step on either side of the end.
    EXPECT_NEAR(At(ball).x, 10.0f, 10.0f * Time::kFixedDeltaTime + 1e-3f);
}

}  // namespace
}  // namespace engine::physics_tests

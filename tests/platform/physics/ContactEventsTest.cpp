#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "PhysicsScene.h"

namespace engine::physics_tests {
namespace {

struct Surface {
    const char* name;
    Vec2 wallAt;
    Vec2 wallSize;
    Vec2 ballVelocity;
    Vec2 expectedNormal;  // away from the wall, toward the ball
};

void PrintTo(const Surface& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsContactNormals : public PhysicsScene, public ::testing::WithParamInterface<Surface> {};

TEST_P(PhysicsContactNormals, NormalPointsAwayFromTheStruckSurfaceTowardTheReceiver) {
    const Surface& s = GetParam();
    Object& wall = MakeBox(s.wallAt, s.wallSize, s.name);
    Object& ball = MakeBall({0, 0}, s.ballVelocity);
    Step(30);

    const ContactLog::Entry* hit = Log(ball).First("enter");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->other, s.name);
    EXPECT_NEAR(hit->normal.x, s.expectedNormal.x, 1e-5f);
    EXPECT_NEAR(hit->normal.y, s.expectedNormal.y, 1e-5f);
    // The hook sees the velocity after the bounce: now along the normal.
    EXPECT_GT(Vec2::Dot(hit->ownVelocity, s.expectedNormal), 9.9f);
    EXPECT_NEAR(Vec2::Dot(hit->relativeVelocity, s.expectedNormal), -10.0f, 1e-4f) << "as it came in";

    // The wall receives the same contact with the normal the other way round.
    const ContactLog::Entry* struck = Log(wall).First("enter");
    ASSERT_NE(struck, nullptr);
    EXPECT_EQ(struck->other, "Ball");
    EXPECT_NEAR(struck->normal.x, -s.expectedNormal.x, 1e-5f);
    EXPECT_NEAR(struck->normal.y, -s.expectedNormal.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Walls, PhysicsContactNormals,
                         ::testing::Values(Surface{"Floor", {0, -3}, {20, 1}, {0, -10}, {0, 1}},
                                           Surface{"Ceiling", {0, 3}, {20, 1}, {0, 10}, {0, -1}},
                                           Surface{"LeftWall", {-3, 0}, {1, 20}, {-10, 0}, {1, 0}},
                                           Surface{"RightWall", {3, 0}, {1, 20}, {10, 0}, {-1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

using PhysicsContactEvents = PhysicsScene;

TEST_F(PhysicsContactEvents, ContactPointLiesOnTheSurfaceAndExitFollowsTheBounce) {
    Object& floor = MakeBox({0, -3}, {20, 1}, "Floor");
    Object& ball = MakeBall({1, 0}, {0, -10});
    Step(40);
    const ContactLog::Entry* hit = Log(ball).First("enter");
    ASSERT_NE(hit, nullptr);
    ASSERT_GE(hit->contactCount, 1);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, -2.5f, 0.05f);
    EXPECT_EQ(Log(ball).Count("enter"), 1);
    EXPECT_EQ(Log(ball).Count("exit"), 1) << "the ball flew off again";
    EXPECT_EQ(Log(floor).Count("exit"), 1);
    EXPECT_EQ(Log(ball).entries.back().contactCount, 0);
}

// A bounce off a static wall keeps the speed (restitution 1, friction 0), even at a crawl.
TEST_F(PhysicsContactEvents, BouncesAreElasticAndFrictionless) {
    MakeBox({0, -3}, {20, 1}, "Floor");
    Object& fast = MakeBall({-5, 0}, {3, -10}, 0.25f, "Fast");
    Object& slow = MakeBall({5, -2.2f}, {0.3f, -1}, 0.25f, "Slow");
    Step(60);
    EXPECT_EQ(Log(fast).Count("enter"), 1);
    EXPECT_NEAR(Body(fast).Velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Body(fast).Velocity().y, 10.0f, 1e-3f);
    EXPECT_EQ(Log(slow).Count("enter"), 1);
    EXPECT_NEAR(Body(slow).Velocity().y, 1.0f, 1e-3f);
}

TEST_F(PhysicsContactEvents, TriggerReportsToBothSidesAndDoesNotBounce) {
    Object& key = MakeBox({0, 2}, {1, 1}, "Key");
    key.GetComponent<Collider2D>()->SetTrigger(true);
    Object& ball = MakeBall({0, 0}, {0, 10});
    Step(50);
    EXPECT_EQ(Log(ball).Count("trigger"), 1);
    EXPECT_EQ(Log(key).Count("trigger"), 1);
    EXPECT_EQ(Log(ball).Count("enter"), 0);
    EXPECT_EQ(Log(ball).Count("exit"), 0);
    EXPECT_EQ(Log(ball).First("trigger")->other, "Key");
    EXPECT_EQ(Body(ball).Velocity(), (Vec2{0, 10}));
    EXPECT_GT(At(ball).y, 5.0f);
}

class PhysicsLayerFiltering : public PhysicsScene {
protected:
    static constexpr int kBrick = 8, kBall = 9, kPaddle = 10, kPickup = 11;

    PhysicsLayerFiltering() {
        PhysicsLayers& layers = world.Layers();
        layers.SetLayerCollision(kBall, kBall, false);
        for (int layer = 0; layer < PhysicsLayers::kCount; ++layer) {
            layers.SetLayerCollision(kPickup, layer, layer == kPaddle);
        }
    }
};

TEST_F(PhysicsLayerFiltering, BallsPassThroughBalls) {
    Object& left = MakeBall({-2, 0}, {10, 0}, 0.25f, "Left");
    Object& right = MakeBall({2, 0}, {-10, 0}, 0.25f, "Right");
    left.SetLayer(kBall);
    right.SetLayer(kBall);
    Step(30);
    EXPECT_TRUE(Log(left).entries.empty());
    EXPECT_EQ(Body(left).Velocity(), (Vec2{10, 0}));
}

TEST_F(PhysicsLayerFiltering, PickupsHitOnlyThePaddle) {
    Object& brick = MakeBox({0, 0}, {2, 1}, "Brick");
    brick.SetLayer(kBrick);
    Object& paddle = MakeBox({0, -6}, {4, 1}, "Paddle");
    paddle.SetLayer(kPaddle);
    Object& pickup = MakeBall({0, 3}, {0, -10}, 0.25f, "Pickup");
    pickup.GetComponent<Collider2D>()->SetTrigger(true);
    pickup.SetLayer(kPickup);
    Step(50);
    ASSERT_EQ(Log(pickup).Count("trigger"), 1);
    EXPECT_EQ(Log(pickup).First("trigger")->other, "Paddle");
    EXPECT_EQ(Log(paddle).Count("trigger"), 1);
    EXPECT_TRUE(Log(brick).entries.empty());
}

// The filter reads each object's layer when two shapes first come near, so a layer set after the
// collider was built (the level builder tags bricks after making them) still counts.
TEST_F(PhysicsLayerFiltering, LayerChangedAfterBuildingApplies) {
    Object& ball = MakeBall({-2, 0}, {10, 0}, 0.25f, "Left");
    Object& other = MakeBall({2, 0}, {0, 0}, 0.25f, "Right");
    Step();
    ball.SetLayer(kBall);
    other.SetLayer(kBall);
    Step(30);
    EXPECT_TRUE(Log(ball).entries.empty());
}

// The level builder puts bricks on the "Cell" layer after their shapes exist: the layer counts
// once a ball comes near.
TEST_F(PhysicsLayerFiltering, StaticLayerSetAfterBuildingApplies) {
    world.Layers().SetLayerCollision(kBall, kBrick, false);
    Object& brick = MakeBox({0, 3}, {2, 1}, "Brick");
    Step();
    brick.SetLayer(kBrick);
    Object& ball = MakeBall({0, 0}, {0, 10});
    ball.SetLayer(kBall);
    Step(40);
    EXPECT_TRUE(Log(ball).entries.empty());
    EXPECT_GT(At(ball).y, 5.0f);
}

// A pair already touching is filtered again when a layer changes: the ball resting on the floor
// hears the contact end and falls through.
TEST_F(PhysicsLayerFiltering, LayerChangeSeparatesATouchingPair) {
    world.SetGravity({0, -10});
    Object& floor = MakeBox({0, -1}, {10, 1}, "Floor");
    Object& ball = MakeBall({0, -0.2f}, {0, 0});
    floor.GetComponent<Collider2D>()->SetRestitution(0.0f);
    ball.GetComponent<Collider2D>()->SetRestitution(0.0f);
    Step(50);
    ASSERT_EQ(Log(ball).Count("enter"), 1);
    ASSERT_EQ(Log(ball).Count("exit"), 0);
    EXPECT_NEAR(At(ball).y, -0.25f, 0.02f) << "resting on the floor";

    ball.SetLayer(kPickup);
    Step(20);
    EXPECT_EQ(Log(ball).Count("exit"), 1);
    EXPECT_LT(At(ball).y, -0.5f);
}

}  // namespace
}  // namespace engine::physics_tests

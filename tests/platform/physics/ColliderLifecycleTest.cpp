#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsScene.h"
#include "platform/log/ScopedLogCapture.h"

namespace engine::physics_tests {
namespace {

using ColliderLifecycle = PhysicsScene;

TEST_F(ColliderLifecycle, SwitchedOffBrickLeavesBox2DAndComesBack) {
    Object& brick = MakeBox({0, 3}, {2, 1}, "Brick");
    Step();
    auto& collider = *brick.GetComponent<Collider2D>();
    ASSERT_TRUE(collider.IsInWorld());
    int shapes = world.ShapeCount();

    brick.SetActive(false);
    EXPECT_FALSE(collider.IsInWorld());
    EXPECT_EQ(world.ShapeCount(), shapes - 1);
    Object& through = MakeBall({0, 0}, {0, 10}, 0.25f, "Through");
    Step(40);
    EXPECT_TRUE(Log(through).entries.empty());
    EXPECT_GT(At(through).y, 5.0f);

    brick.SetActive(true);
    Object& bounced = MakeBall({0, 0}, {0, 10}, 0.25f, "Bounced");
    Step(40);
    EXPECT_TRUE(collider.IsInWorld());
    EXPECT_EQ(Log(bounced).Count("enter"), 1);
    EXPECT_LT(Body(bounced).Velocity().y, 0.0f);
}

TEST_F(ColliderLifecycle, SwitchingTheColliderAloneWorksTheSame) {
    Object& brick = MakeBox({0, 3}, {2, 1}, "Brick");
    brick.GetComponent<Collider2D>()->SetEnabled(false);
    Object& ball = MakeBall({0, 0}, {0, 10});
    Step(40);
    EXPECT_TRUE(Log(ball).entries.empty());
    EXPECT_FALSE(brick.GetComponent<Collider2D>()->IsInWorld());
}

// The level grid: bricks built, then hung under a parent that is moved and scaled 2x.
TEST_F(ColliderLifecycle, ParentMovedAndScaledCarriesTheShape) {
    Object& grid = GetScene().CreateObject("Grid");
    Object& brick = MakeBox({1, 0}, {1, 1}, "Brick");
    Step();
    brick.GetTransform().SetParent(&grid.GetTransform());
    grid.GetTransform().SetPosition({0, 25});
    grid.GetTransform().SetLocalScale({2, 2, 2});

    Bounds2D bounds = brick.GetComponent<Collider2D>()->Bounds();
    EXPECT_NEAR(bounds.Center().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.Center().y, 25.0f, 1e-5f);
    EXPECT_NEAR(bounds.Size().x, 2.0f, 1e-5f);
    EXPECT_EQ(world.OverlapPoint({1, 0}), nullptr) << "nothing left at the old place";
    EXPECT_EQ(world.OverlapPoint({2.9f, 25.9f}), brick.GetComponent<Collider2D>()) << "the new size";

    // A ball flying up at x = 2.8 misses a 1-unit brick at x = 2 but hits the 2-unit one.
    Object& ball = MakeBall({2.8f, 20}, {0, 20}, 0.1f);
    Step(30);
    ASSERT_EQ(Log(ball).Count("enter"), 1);
    EXPECT_NEAR(Log(ball).First("enter")->point.y, 24.0f, 0.05f);
}

// Resting bricks cost the world no look at their transforms: it watches those its static shapes
// follow, and only while they do.
TEST_F(ColliderLifecycle, TheWorldWatchesATransformOnlyWhileAStaticShapeFollowsIt) {
    Object& brick = MakeBox({0, 3}, {2, 1}, "Brick");
    Object& ball = MakeBall({0, 0}, {0, 0});
    Step();
    EXPECT_NE(brick.GetTransform().Watcher(), nullptr);
    EXPECT_EQ(ball.GetTransform().Watcher(), nullptr) << "a body's shape moves with its body";

    brick.GetTransform().SetPosition({5, 3});
    Step();
    EXPECT_EQ(world.OverlapPoint({0, 3}), nullptr);
    EXPECT_EQ(world.OverlapPoint({5, 3}), brick.GetComponent<Collider2D>());

    brick.SetActive(false);
    EXPECT_EQ(brick.GetTransform().Watcher(), nullptr);
    brick.SetActive(true);
    Step();
    EXPECT_NE(brick.GetTransform().Watcher(), nullptr);

    brick.AddComponent<Rigidbody2D>().SetBodyType(BodyType::Kinematic);
    Step();
    EXPECT_EQ(brick.GetTransform().Watcher(), nullptr) << "now it rides a body";
}

TEST_F(ColliderLifecycle, AWorldTornDownLeavesNoWatcherBehind) {
    auto early = std::make_unique<PhysicsWorld>();
    Object& brick = MakeBox({0, 3}, {2, 1}, "Brick");
    early->PhysicsStep(Time::kFixedDeltaTime);
    ASSERT_NE(brick.GetTransform().Watcher(), nullptr);
    early.reset();
    EXPECT_EQ(brick.GetTransform().Watcher(), nullptr);
    brick.GetTransform().SetPosition({5, 3});  // would reach the dead world
}

TEST_F(ColliderLifecycle, RotatedBrickTurnsItsShape) {
    Object& brick = MakeBox({0, 0}, {4, 0.5f}, "Bar");
    brick.GetTransform().SetRotation(90.0f);
    EXPECT_EQ(world.OverlapPoint({0, 1.8f}), brick.GetComponent<Collider2D>());
    EXPECT_EQ(world.OverlapPoint({1.8f, 0}), nullptr);
}

TEST_F(ColliderLifecycle, ScaledBallGrowsItsCircle) {
    Object& ball = MakeBall({0, 0}, {0, 0}, 0.5f);
    ball.GetTransform().SetLocalScale({3, 1, 1});
    EXPECT_NE(world.OverlapPoint({1.4f, 0}), nullptr) << "the larger of x and y scale";
    Step();
    ball.GetTransform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(world.OverlapPoint({1.4f, 0}), nullptr);
}

TEST_F(ColliderLifecycle, RigidbodyAddedAfterTheColliderTakesItsShape) {
    Object& ball = GetScene().CreateObject("Ball");
    ball.AddComponent<CircleCollider2D>();
    Step();
    ball.AddComponent<Rigidbody2D>().SetVelocity({5, 0});
    Step(10);
    EXPECT_NEAR(At(ball).x, 1.0f, 1e-4f);
    EXPECT_EQ(ball.GetComponent<Collider2D>()->AttachedRigidbody(), &Body(ball));
    EXPECT_NE(world.OverlapPoint({1.0f, 0}), nullptr);
}

// The game's brick hit: the ball switches the brick off in its handler. A second ball touching
// the same brick in the same step hears nothing more of it.
TEST_F(ColliderLifecycle, BrickSwitchedOffDuringDispatchIsSkippedForLaterEvents) {
    Object& brick = MakeBox({0, 3}, {4, 1}, "Brick");
    Object& first = MakeBall({-1, 0}, {0, 10}, 0.25f, "First");
    Object& second = MakeBall({1, 0}, {0, 10}, 0.25f, "Second");
    int breaks = 0;
    auto breakIt = [&](const Collision2D& c) {
        ++breaks;
        c.object->SetActive(false);
    };
    Log(first).onEnter = breakIt;
    Log(second).onEnter = breakIt;
    Step(30);
    EXPECT_EQ(breaks, 1);
    EXPECT_FALSE(brick.ActiveSelf());
    EXPECT_EQ(Log(first).Count("enter") + Log(second).Count("enter"), 1);
    // The ball that broke it hears the contact end as the brick's shape goes.
    const ContactLog& breaker = Log(first).Count("enter") ? Log(first) : Log(second);
    const ContactLog& late = Log(first).Count("enter") ? Log(second) : Log(first);
    EXPECT_EQ(breaker.Count("exit"), 1);
    EXPECT_TRUE(late.entries.empty()) << "no exit for an enter it never heard";
}

// Switching the brick off in the hook ends the contact there and then: the exit that raises is
// told in the same step as the enter, not left for a later one.
TEST_F(ColliderLifecycle, TheExitABrickSwitchedOffInAHookRaisesComesInTheSameStep) {
    MakeBox({0, 3}, {4, 1}, "Brick");
    Object& ball = MakeBall({0, 0}, {0, 10});
    Log(ball).onEnter = [&](const Collision2D& c) { c.object->SetActive(false); };
    for (int steps = 0; Log(ball).entries.empty() && steps < 60; ++steps) Step();
    ASSERT_EQ(Log(ball).Count("enter"), 1);
    ASSERT_EQ(Log(ball).entries.size(), 2u) << "the exit comes in the step of the enter";
    EXPECT_EQ(Log(ball).entries[1].kind, "exit");
    EXPECT_EQ(Log(ball).entries[1].other, "Brick");
}

// The bottom wall: the ball parks itself in its handler, and the wall must still hear of it to
// check for a lost life; whichever side is told first and switches itself off, the other hears.
class ColliderBothSidesHear : public PhysicsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(ColliderBothSidesHear, EvenWhenOneSwitchesItselfOffFirst) {
    bool ballParksItself = GetParam();
    Object& kill = MakeBox({0, -3}, {20, 1}, "Kill");
    Object& ball = MakeBall({0, 0}, {0, -10});
    Object& quitter = ballParksItself ? ball : kill;
    Log(quitter).onEnter = [&](const Collision2D&) { quitter.SetActive(false); };
    Step(30);
    EXPECT_FALSE(quitter.ActiveSelf());
    ASSERT_EQ(Log(kill).Count("enter"), 1);
    EXPECT_EQ(Log(kill).First("enter")->other, "Ball");
    ASSERT_EQ(Log(ball).Count("enter"), 1);
    EXPECT_EQ(Log(ball).First("enter")->other, "Kill");
}

INSTANTIATE_TEST_SUITE_P(WhoQuits, ColliderBothSidesHear, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Ball" : "Wall"; });

TEST_F(ColliderLifecycle, HandlersMayDestroyAndCreateObjects) {
    MakeBox({0, 3}, {4, 1}, "Brick");
    Object& ball = MakeBall({0, 0}, {0, 10});
    Object* spawned = nullptr;
    Log(ball).onEnter = [&](const Collision2D& c) {
        GetScene().Destroy(*c.object);
        GetScene().Destroy(ball);
        spawned = &MakeBall({10, 0}, {0, 10}, 0.25f, "Spawned");
    };
    engine.RunFrames(30);
    EXPECT_EQ(GetScene().Find("Brick"), nullptr);
    EXPECT_EQ(GetScene().Find("Ball"), nullptr);
    ASSERT_NE(spawned, nullptr);
    EXPECT_GT(At(*spawned).y, 1.0f) << "the body made inside a handler flies";
    EXPECT_EQ(world.ShapeCount(), 1);
}

// No world at all (a game test that only needs objects): bodies keep their settings and velocity.
TEST(ColliderWithoutWorld, IsInertAndKeepsItsValues) {
    ASSERT_EQ(PhysicsWorld::Current(), nullptr);
    Engine engine;
    Object& ball = engine.GetScene().CreateObject("Lonely");
    auto& body = ball.AddComponent<Rigidbody2D>();
    auto& collider = ball.AddComponent<CircleCollider2D>();
    body.SetVelocity({3, 4});
    engine.RunFrames(10);
    EXPECT_FALSE(body.IsInWorld());
    EXPECT_FALSE(collider.IsInWorld());
    EXPECT_EQ(body.Velocity(), (Vec2{3, 4}));
    EXPECT_EQ(ball.GetTransform().Position(), (Vec3{0, 0, 0}));
}

TEST_F(ColliderLifecycle, WorldTornDownBeforeItsObjectsLeavesThemInert) {
    auto early = std::make_unique<PhysicsWorld>();
    Object& ball = MakeBall({0, 0}, {7, 0});
    ASSERT_TRUE(Body(ball).IsInWorld());
    early.reset();
    EXPECT_FALSE(Body(ball).IsInWorld());
    EXPECT_EQ(Body(ball).Velocity(), (Vec2{7, 0}));
    ball.SetActive(false);
    ball.SetActive(true);
    EXPECT_TRUE(Body(ball).IsInWorld()) << "back in the fixture's world, current again";
}

TEST_F(ColliderLifecycle, UnusableNumbersAreReportedWithThePlace) {
    ScopedLogCapture log;
    Object& parent = GetScene().CreateObject("Level");
    Object& brick = MakeBox({0, 0}, {NAN, 1}, "Brick", &parent.GetTransform());
    Object& ball = MakeBall({0, 0}, {0, 0});
    Body(ball).SetVelocity({INFINITY, 0});
    Step(3);
    EXPECT_FALSE(brick.GetComponent<Collider2D>()->IsInWorld());
    EXPECT_EQ(Body(ball).Velocity(), (Vec2{0, 0}));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error,
                                    "physics: Level/Brick: collider size, place or material is not a usable "
                                    "number; it collides with nothing"));
    EXPECT_TRUE(
        log.Sink().Contains(LogLevel::Error, "physics: Ball: velocity is not a finite number; ignored"));
    brick.GetComponent<BoxCollider2D>()->SetSize({1, 1});
    Step();
    EXPECT_TRUE(brick.GetComponent<Collider2D>()->IsInWorld());
}

}  // namespace
}  // namespace engine::physics_tests

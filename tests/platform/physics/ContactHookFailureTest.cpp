// A contact hook that throws, on both ways balls move (Box2D and the grid solver): the error is
// logged with the object and hook, the other components still hear the contact, and the game
// goes on stepping physics.

#include <gtest/gtest.h>

#include <stdexcept>

#include "PhysicsScene.h"
#include "platform/core/Object.h"
#include "platform/log/ScopedLogCapture.h"

namespace engine::physics_tests {
namespace {

class ThrowsOnContact : public Component {
public:
    void OnCollisionEnter(const Collision2D&) override { throw std::runtime_error("cracked"); }
    void OnTriggerEnter(Collider2D&) override { throw std::runtime_error("spilled"); }
};

class ContactHookFailure : public PhysicsScene, public ::testing::WithParamInterface<bool> {
protected:
    ContactHookFailure() { world.SetGridCircles(GetParam()); }
};

// A ball between two walls, 4 units apart at 10 units/s: it strikes left, then right, then left.
TEST_P(ContactHookFailure, AThrowingHookIsLoggedAndTheBallKeepsBouncing) {
    ScopedLogCapture log;
    Object& left = MakeBox({-3, 0}, {1, 20}, "Left");
    Object& right = MakeBox({3, 0}, {1, 20}, "Right");
    Object& ball = MakeBall({0, 0}, {-10, 0});
    ball.AddComponent<ThrowsOnContact>();
    // The ball's ContactLog comes before its thrower, the left wall's second one after: both hear it.
    left.AddComponent<ThrowsOnContact>();
    left.AddComponent<ContactLog>();

    engine.RunFrames(60, 0.02);  // 1.2 s of play, one physics step a frame

    EXPECT_GE(Log(ball).Count("enter"), 3) << "the step after a failed hook ran, and the next";
    EXPECT_GE(Log(right).Count("enter"), 1);
    EXPECT_GE(left.GetComponents<ContactLog>().back()->Count("enter"), 2);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "Ball: component.OnCollisionEnter failed: cracked"));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "Left: component.OnCollisionEnter failed: cracked"));
    EXPECT_FALSE(log.Sink().Contains(LogLevel::Error, "inside a physics step"));
    EXPECT_GT(Body(ball).Velocity().Length(), 9.9f) << "never frozen";
}

TEST_P(ContactHookFailure, AThrowingTriggerHookIsLoggedAndTheNextStepRuns) {
    ScopedLogCapture log;
    Object& zone = MakeBox({2, 0}, {1, 1}, "Zone");
    zone.GetComponent<BoxCollider2D>()->SetTrigger(true);
    zone.AddComponent<ThrowsOnContact>();
    Object& ball = MakeBall({0, 0}, {10, 0});

    engine.RunFrames(30, 0.02);

    EXPECT_EQ(Log(zone).Count("trigger"), 1);
    EXPECT_EQ(Log(ball).Count("trigger"), 1);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "Zone: component.OnTriggerEnter failed: spilled"));
    EXPECT_GT(At(ball).x, 5.0f) << "the ball flew on through the following steps";
}

INSTANTIATE_TEST_SUITE_P(Solvers, ContactHookFailure, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Grid" : "Box2D"; });

}  // namespace
}  // namespace engine::physics_tests

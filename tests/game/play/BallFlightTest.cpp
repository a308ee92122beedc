/*
 * Plays whole stretches of the game through real physics steps instead of calling collision
 * handlers by hand. The fixture closes the field with three walls and a bottom that loses the
 * ball, then each test launches the waiting ball with a press and a lift. One test follows a ball
 * from brick to loss to replacement; the other keeps it in play and watches its speed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/play/CheckCollider.h"
#include "game/play/PlayField.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/ScopedRandom.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

// The whole road through the physics world: launch, brick hit, the fall past the paddle, the
// bottom wall, the loss check and the next ball.
class BallFlightTest : public PlayField {
public:
    BallFlightTest() {
        Wall("Left", "Wall", {-kColX, 0}, {4, 200});
        Wall("Right", "Wall", {kColX, 0}, {4, 200});
        Wall("Top", "Wall", {0, 66}, {200, 4});
        // The tag "Kill" and the CheckCollider set the bottom apart from the other sides. A side 4
        // thick centred 66 away has its inner face at 64.
        Wall("Bottom", "Kill", {0, -66}, {200, 4}).AddComponent<CheckCollider>();
        Frames(1);
    }

    engine::Object& Wall(const char* name, const char* tag, engine::Vec2 at, engine::Vec2 size) {
        engine::Object& wall = engine_.GetScene().CreateObject(name);
        wall.SetTag(tag);
        wall.GetTransform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return wall;
    }

    // A fixed seed makes the random bounces repeat from run to run. As a member it is in place
    // before the constructor body runs its first frame.
    engine::ScopedRandom seeded_{11};
};

TEST_F(BallFlightTest, ALaunchedBallBreaksTheBrickAboveFallsPastThePaddleAndCostsALife) {
    engine::Object& brick = Brick({0, 20, 0});
    Brick({-40, 40, 0});  // out of the ball's way, so the level goes on
    engine::Object& first = WaitingBall();
    Press(100);
    Lift(100);
    Frames(2);
    paddle_->GetTransform().SetPosition({30, kPaddleY, 0});  // out of the way of the returning ball

    // 90 frames, 1.5 s at 60 a second, is a limit and not a wait: the loop ends as soon as the
    // brick breaks, and the check below decides.
    for (int i = 0; i < 90 && brick.ActiveSelf(); ++i) Frames(1);
    EXPECT_FALSE(brick.ActiveSelf());
    EXPECT_EQ(level_->destroyedCellsCount, 1);
    EXPECT_EQ(level_->colorCellsList.size(), 1u);

    for (int i = 0; i < 120 && first.ActiveSelf(); ++i) Frames(1);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(first.GetTransform().Parent(), &inactive_->GetTransform());
    EXPECT_EQ(player_->lifes, 3);  // the check comes 0.2 s later

    // 15 frames are 0.25 s, just past the delay of 0.2 s.
    Frames(15);
    EXPECT_EQ(player_->lifes, 2);
    ASSERT_EQ(BallsInPlay(), 1);
    EXPECT_NE(&WaitingBall(), &first);
    // The next ball appears over the paddle, which was moved to x 30 above.
    EXPECT_NEAR(WaitingBall().GetTransform().Position().x, 30, 1e-3);
}

TEST_F(BallFlightTest, TheSpeedHoldsThroughWallBouncesAndPaddleHitsWhileThePaddleFollows) {
    engine::Object& ball = WaitingBall();
    Press(100);
    Lift(100);
    Frames(3);
    const float speed = ball.GetComponent<Ball>()->speed;
    for (int i = 0; i < 600; ++i) {  // 10 s of play
        const float x = ball.GetTransform().Position().x;
        // The paddle copies the ball's x but its centre stays 20 units inside the centres of the
        // side walls.
        paddle_->GetTransform().SetPosition({std::clamp(x, 20 - kColX, kColX - 20), kPaddleY, 0});
        Frames(1);
        ASSERT_TRUE(ball.ActiveSelf()) << "lost after " << i << " frames";
        ASSERT_NEAR(ball.GetComponent<engine::Rigidbody2D>()->Velocity().Length(), speed, 1e-2) << i;
        // The top and bottom are centred at 66 and -66, so a ball beyond that would have passed
        // through one.
        ASSERT_LT(std::abs(ball.GetTransform().Position().y), 66) << i;
    }
    EXPECT_EQ(player_->lifes, 3);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

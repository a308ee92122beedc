/*
 * Covers the bottom wall's collision handler, which schedules a delayed loss check when a ball
 * touches it. Hit hands it a made-up collision directly, with no physics contact needed, and the
 * frames that follow let the delay run out.
 */
#include <gtest/gtest.h>

#include "game/play/CheckCollider.h"
#include "game/play/PlayField.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision2D.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

class CheckColliderTest : public PlayField {
public:
    CheckColliderTest() {
        engine::Object& bottom = engine_.GetScene().CreateObject("Bottom");
        bottom.SetTag("Kill");
        watcher_ = &bottom.AddComponent<CheckCollider>();
        Frames(1);
        // Taking the holder off the paddle and parking its one ball leaves no ball in play while
        // gameOn is set, the state in which a check costs a life.
        ballT_->GetTransform().SetParent(nullptr);
        WaitingBall().GetTransform().SetParent(&inactive_->GetTransform());
        player_->gameOn = true;
    }

    void Hit(const char* tag) {
        engine::Object& other = engine_.GetScene().CreateObject("Other");
        other.SetTag(tag);
        engine::Collision2D collision;
        collision.object = &other;
        watcher_->OnCollisionEnter(collision);
    }

    CheckCollider* watcher_ = nullptr;
};

TEST_F(CheckColliderTest, ABallOnTheBottomWallAsksForTheLossCheckAFifthOfASecondLater) {
    Hit("Ball");
    Frames(10, 0.01);  // 0.1 s
    EXPECT_TRUE(player_->gameOn);
    // The 22 frames add up to 0.22 s, just past the delay of 0.2 s.
    Frames(12, 0.01);
    EXPECT_FALSE(player_->gameOn);
    EXPECT_EQ(player_->lifes, 2);
}

TEST_F(CheckColliderTest, EveryBallSchedulesItsOwnCheckAndTheLossCostsOneLife) {
    Hit("Ball");
    Frames(5, 0.01);
    Hit("Ball");
    // The first check clears gameOn, so the second, due 0.05 s later, has nothing to charge.
    Frames(40, 0.01);
    EXPECT_EQ(player_->lifes, 2);
    EXPECT_EQ(BallsInPlay(), 1);  // the new ball waiting on the paddle
}

TEST_F(CheckColliderTest, OtherObjectsScheduleNothing) {
    Hit("Powerup");
    EXPECT_FALSE(watcher_->IsInvoking("Check"));
    Frames(30, 0.01);
    EXPECT_TRUE(player_->gameOn);
}

TEST_F(CheckColliderTest, ACheckAfterThePaddleIsGoneDoesNothing) {
    Hit("Ball");
    // The controller sits on the paddle and goes with it, before the check comes due.
    engine_.GetScene().Destroy(*paddle_);
    Frames(30, 0.01);
    EXPECT_FALSE(PlayerController::Instance);
    EXPECT_TRUE(log_.Sink().Texts(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

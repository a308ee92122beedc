/*
 * Checks what lost balls cost: a life, its icon, a vibration, and at the last life either the
 * single extra-life offer or game over. The fixture launches the first ball, so a test begins with
 * three lives and play running. LoseAllBalls parks the flying balls and calls CheckBalls at once
 * instead of waiting for the bottom wall's delay. CheckBalls charges only when the holder is
 * empty, while CheckLifes and ReduceLife are called directly for a punishment with balls still
 * flying.
 */
#include <gtest/gtest.h>

#include "game/play/PlayField.h"
#include "platform/core/Object.h"
#include "platform/device/Vibrator.h"
#include "platform/tween/Tween.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

class LivesTest : public PlayField {
public:
    LivesTest() {
        Frames(1);
        Launch();
    }

    // It is the lift that launches, so a press alone would leave the ball waiting.
    void Launch() {
        Press(100);
        Lift(100);
        Frames(2);  // the ball leaves the paddle
    }
    // Every ball under the holder reaches the bottom wall; the watcher's check follows.
    void LoseAllBalls() {
        while (BallsInPlay() > 0) player_->ParkBall(ballT_->GetTransform().GetChild(0)->GetObject());
        player_->CheckBalls();
    }
    bool FailedPageShown() const { return ui_->PageObject(PageSlot::LevelFailed)->ActiveSelf(); }
    const std::vector<int64_t>& Buzzes() const { return vibrator_->vibrations; }

    // Keeps the requested durations in order, so a test can compare the whole sequence of buzzes.
    engine::ScopedDevice<engine::RecordingVibrator> vibrator_;
};

TEST_F(LivesTest, LosingOneOfTwoBallsCostsNothingLosingTheSecondCostsOneLife) {
    // This ball joins the launched one; parking it leaves one under the holder, so the check takes
    // nothing.
    engine::Object* second = player_->PlacePoolBall({0, 0, 0}, 0);
    player_->ParkBall(*second);
    player_->CheckBalls();
    EXPECT_EQ(player_->lifes, 3);
    EXPECT_TRUE(player_->gameOn);

    LoseAllBalls();
    EXPECT_EQ(player_->lifes, 2);
    EXPECT_FALSE(player_->gameOn);
    EXPECT_FALSE(player_->firstTouch);
    // Icons go grey from the highest index down: dropping from 3 lives to 2 greys icon 2.
    EXPECT_EQ(IconColor(2), kGrey);
    EXPECT_EQ(IconColor(1), kWhite);
    EXPECT_FALSE(powerupPanel_->ActiveSelf());
    ASSERT_EQ(BallsInPlay(), 1);  // a new ball waits on the paddle
    EXPECT_EQ(ballT_->GetTransform().Parent(), &paddle_->GetTransform());

    EXPECT_EQ(Buzzes(), (std::vector<int64_t>{50}));

    // Later checks scheduled by the same loss find gameOn cleared and do nothing.
    player_->CheckBalls();
    EXPECT_EQ(player_->lifes, 2);
}

TEST_F(LivesTest, ThreeLossesGreyTheIconsInTurnAndOfferTheExtraLifeOnce) {
    LoseAllBalls();
    Launch();
    LoseAllBalls();
    EXPECT_EQ(IconColor(1), kGrey);
    EXPECT_EQ(player_->lifes, 1);
    Launch();
    LoseAllBalls();

    EXPECT_EQ(IconColor(0), kGrey);
    // The third loss greys the last icon but spends the offer in place of the life: lifes stays at
    // 1 and addLife turns false, which closes this path for the next loss.
    EXPECT_EQ(player_->lifes, 1);
    EXPECT_FALSE(player_->addLife);
    EXPECT_TRUE(FailedPageShown());
    EXPECT_FALSE(ui_->PageObject(PageSlot::InGame)->ActiveSelf());
    EXPECT_EQ(failedPanel_->GetTransform().LocalScale().x, 0);  // grows in from nothing
    EXPECT_TRUE(engine::Tween::IsTweening(*failedPanel_));
    EXPECT_EQ(BallsInPlay(), 0);
    // A loss with a life to spare buzzes for 50, one at the last life for 25.
    EXPECT_EQ(Buzzes(), (std::vector<int64_t>{50, 50, 25}));
}

TEST_F(LivesTest, AfterTheOfferTheNextLossIsGameOverWithTheBannerFor2Seconds) {
    player_->lifes = 1;
    player_->addLife = false;
    LoseAllBalls();
    EXPECT_EQ(player_->lifes, 0);
    EXPECT_FALSE(player_->gameOn);
    EXPECT_EQ(IconColor(0), kGrey);
    EXPECT_TRUE(log_.Sink().Contains(engine::LogLevel::Info, "GameOver"));
    EXPECT_TRUE(player_->_cancellationTokenSource->IsCancellationRequested());
    EXPECT_TRUE(banner_->ActiveSelf());
    EXPECT_FALSE(FailedPageShown());
    EXPECT_EQ(Buzzes(), (std::vector<int64_t>{25}));

    Frames(110);  // 1.83 s
    EXPECT_TRUE(banner_->ActiveSelf());
    // That makes 125 frames, or 2.08 s, just past the banner's 2 seconds.
    Frames(15);
    EXPECT_FALSE(banner_->ActiveSelf());
}

TEST_F(LivesTest, TheBombPunishmentWhileBallsFlyCostsOnlyTheLife) {
    // CheckLifes takes the life without ending play when a ball is flying: gameOn stays set and no
    // new ball is put on the paddle.
    player_->CheckLifes();
    EXPECT_EQ(player_->lifes, 2);
    EXPECT_TRUE(player_->gameOn);
    EXPECT_EQ(BallsInPlay(), 1);
    EXPECT_FALSE(WaitingBall().GetTransform().IsChildOf(paddle_->GetTransform()));
}

TEST_F(LivesTest, TheBombPunishmentAtTheLastLifeOffersTheExtraLifeWhileBallsFly) {
    player_->lifes = 1;
    player_->ReduceLife();
    EXPECT_TRUE(FailedPageShown());
    EXPECT_TRUE(player_->gameOn);
    EXPECT_EQ(player_->lifes, 1);
}

TEST_F(LivesTest, WithoutALevelFailedPageTheOfferStillClosesOnce) {
    // Five entries leave out the LevelFailed slot, so there is no page to open, yet the offer must
    // still be used up and the icon greyed.
    ui_->gamePagesList.resize(5);
    player_->lifes = 1;
    LoseAllBalls();
    EXPECT_FALSE(player_->addLife);
    EXPECT_EQ(player_->lifes, 1);
    EXPECT_EQ(IconColor(0), kGrey);
}

TEST_F(LivesTest, ALossWithNoLifeLeftChangesNothing) {
    player_->lifes = 0;
    player_->addLife = false;
    player_->CheckLifes();
    EXPECT_EQ(player_->lifes, 0);
    EXPECT_FALSE(banner_->ActiveSelf());
    EXPECT_FALSE(player_->_cancellationTokenSource->IsCancellationRequested());
    EXPECT_EQ(Buzzes(), (std::vector<int64_t>{25}));
    // A revive granted now would restore icon -1: there is none, so nothing is touched.
    player_->TintLifeIcon(player_->lifes - 1, false);
    // Three icons end at index 2, so 3 is ignored just as -1 is.
    player_->TintLifeIcon(3, false);
    EXPECT_EQ(IconColor(0), kWhite);
}

TEST_F(LivesTest, SwitchingAllBallsOffKeepsThemUnderTheHolderSoNoLifeIsLost) {
    player_->PlacePoolBall({0, 0, 0}, 0);
    player_->DeactiveAllBalls();
    // Balls in play are counted as children of the holder, active or not, so switched-off balls
    // still keep CheckBalls from charging a life.
    EXPECT_EQ(BallsInPlay(), 2);
    for (engine::Transform* ball : ballT_->GetTransform().Children())
        EXPECT_FALSE(ball->GetObject().ActiveSelf());
    player_->CheckBalls();
    EXPECT_EQ(player_->lifes, 3);
}

TEST_F(LivesTest, TheBannerWaitEndsQuietlyWhenThePaddleGoes) {
    player_->lifes = 1;
    player_->addLife = false;
    LoseAllBalls();
    engine_.GetScene().Destroy(*paddle_);
    // 130 frames are 2.17 s, past the time at which the banner would have been hidden; with the
    // paddle gone it stays up.
    Frames(130);
    EXPECT_TRUE(banner_->ActiveSelf());
    EXPECT_TRUE(log_.Sink().Texts(engine::LogLevel::Error).empty());
}

TEST_F(LivesTest, StopLoadSceneDropsThePendingReverts) {
    player_->StopLoadScene();
    EXPECT_TRUE(player_->_cancellationTokenSource->IsCancellationRequested());
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

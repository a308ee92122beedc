/*
 * Exercises the power-up effects of the player controller: extra balls, paddle width, the bottom
 * shield and brick deletion. EffectsTest extends the play field with a tagged bottom wall and a
 * sized ball pool, and the other fixtures build on it. A test usually runs one frame, calls an
 * effect on player_, steps simulated time with Seconds and then reads the holder's child count,
 * the paddle's x scale or the wall's tag and sprite. Timing is the main subject: paddle reverts
 * and RechangeTag run on real time, while ChangeColliderTag's shield follows game time, so tests
 * set the time scale to tell them apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "game/play/PlayField.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "shell/SoundPool.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

using Difficulty = _0_Quarrion::Scripts::LevelDifficulty;

constexpr double kStep = 0.01;  // 10 ms frames: the 5000 ms reverts land on a frame
constexpr float kBottomY = -60;

// The play field with a bottom wall that parks balls, and a pool large enough for the multiplier.
class EffectsTest : public PlayField {
public:
    // The wall, the controller's reference to it and the pool size are set here, before a test
    // runs its first frame. The default pool of 3 is just enough for one plus-three pickup; the
    // multiplier fixtures pass more.
    explicit EffectsTest(int pool = 3) {
        bottom_ = &engine_.GetScene().CreateObject("Bottom");
        bottom_->SetTag("Kill");
        bottom_->GetTransform().SetPosition({0, kBottomY, 0});
        bottom_->AddComponent<engine::BoxCollider2D>().SetSize({200, 2});
        // A hidden sprite together with the Kill tag is the shield's resting state, which
        // ShieldDown looks for.
        bottom_->AddComponent<engine::SpriteRenderer>().SetEnabled(false);
        player_->bottomCollider = bottom_;
        player_->maxBallsCount = pool;
        player_->ang = {15};
    }
    // The time scale is global, so a test that ends while paused would otherwise freeze game time
    // for the next one.
    ~EffectsTest() override { engine::Time::SetTimeScale(1); }

    // Rounds instead of truncating, because a quotient such as 5.01 / 0.01 can come out just under
    // 501 and would then lose the frame that a revert check depends on.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }
    float PaddleScale() const { return paddle_->GetTransform().LocalScale().x; }
    // Tag and sprite must agree. ShieldUp and ShieldDown are not opposites: if just one of the two
    // had changed, both would return false, so a half-switched wall fails either expectation.
    bool ShieldUp() const {
        return bottom_->CompareTag("Untagged") && bottom_->GetComponent<engine::SpriteRenderer>()->Enabled();
    }
    bool ShieldDown() const {
        return bottom_->CompareTag("Kill") && !bottom_->GetComponent<engine::SpriteRenderer>()->Enabled();
    }
    // Pool balls flying under the holder until it holds `count` balls, the waiting one included.
    void FillHolder(int count) {
        while (BallsInPlay() < count) player_->PlacePoolBall({0, 0, 0}, 0);
    }

    engine::ScopedRandom random_{7};
    engine::Object* bottom_ = nullptr;
};

// One starting state for the multiplier. inPlay is the holder's count before the call, and added
// is the total gain once the passes are over, not the final count.
struct MultiplierCase {
    Difficulty difficulty;
    int inPlay;
    bool gameOn;
    int added;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct for failures to name the case.
void PrintTo(const MultiplierCase& c, std::ostream* os) {
    *os << NameOf(c.difficulty) << " with " << c.inPlay << (c.gameOn ? " in play" : " before launch");
}

class MultiplierTest : public EffectsTest, public ::testing::WithParamInterface<MultiplierCase> {
public:
    // The largest case ends with 100 + 60 = 160 balls, so 170 keeps the pool from being what
    // limits the result.
    MultiplierTest() : EffectsTest(170) {}
};

TEST_P(MultiplierTest, TriplesBelowTheLimitAndOtherwiseAddsTheDifficultysBurst) {
    const MultiplierCase& c = GetParam();
    UIManager::levelDifficulty = c.difficulty;
    Frames(1);
    FillHolder(c.inPlay);
    player_->gameOn = c.gameOn;

    player_->BallMultiplier();
    // Read before another frame runs, so this counts just the balls added inside the call itself.
    const int firstPass = BallsInPlay() - c.inPlay;
    // Allows 50 ms for each added ball plus a second of slack. A burst of 60 gets 4 s; tripling 49
    // adds two a pass and is done well within its 5.9 s. The slack would also reveal balls added
    // beyond the expected total.
    Seconds(0.05 * c.added + 1);

    EXPECT_EQ(firstPass, c.added == 2 * c.inPlay ? 2 : 1);  // one pass every 50 ms, not all at once
    EXPECT_EQ(BallsInPlay(), c.inPlay + c.added);
}

// Medium and Hard change over at 50: 49 balls gain 2 * 49 = 98, while 50 gain a fixed 40 or 25.
// The last case has just 3 balls but the game is not on, so it gets Hard's burst of 25 and not 6.
INSTANTIATE_TEST_SUITE_P(Limits, MultiplierTest,
                         ::testing::Values(MultiplierCase{Difficulty::Medium, 49, true, 98},
                                           MultiplierCase{Difficulty::Medium, 50, true, 40},
                                           MultiplierCase{Difficulty::Hard, 49, true, 98},
                                           MultiplierCase{Difficulty::Hard, 50, true, 25},
                                           MultiplierCase{Difficulty::Easy, 100, true, 60},
                                           MultiplierCase{Difficulty::Hard, 3, false, 25}));

class MultiplierFlowTest : public EffectsTest {
public:
    MultiplierFlowTest() : EffectsTest(70) {}
};

TEST_F(MultiplierFlowTest, BeforeTheLaunchOnEasyAddsSixtyWhileTheWaitingBallStaysOnThePaddle) {
    UIManager::levelDifficulty = Difficulty::Easy;
    Frames(1);
    engine::Object& waiting = WaitingBall();
    const engine::Vec3 onPaddle = waiting.GetTransform().Position();

    player_->BallMultiplier();
    ASSERT_EQ(BallsInPlay(), 2);
    // Child 0 is the waiting ball, so child 1 is the first one added; it starts from the waiting
    // ball's position.
    EXPECT_EQ(ballT_->GetTransform().GetChild(1)->Position(), onPaddle);
    // The first ball came with the call, so the other 59 passes need 2.95 s.
    Seconds(3.5);

    EXPECT_EQ(BallsInPlay(), 61);
    EXPECT_EQ(&WaitingBall(), &waiting);
    EXPECT_EQ(waiting.GetTransform().Position(), onPaddle);
    EXPECT_FALSE(waiting.GetComponent<Ball>()->Enabled());
    EXPECT_EQ(ballT_->GetTransform().Parent(), &paddle_->GetTransform());
}

// The multiplier needs a ball to copy at each pass. With two balls in play it triples, so the
// first pass gives 4 at once and a second pass is still due when the balls are parked.
TEST_F(MultiplierFlowTest, EndsWhenTheBallItWouldCopyIsGone) {
    UIManager::levelDifficulty = Difficulty::Medium;
    Frames(1);
    FillHolder(2);
    player_->gameOn = true;
    player_->BallMultiplier();
    ASSERT_EQ(BallsInPlay(), 4);
    // Three balls reach the bottom during the first wait: child 1 no longer exists.
    while (BallsInPlay() > 1) player_->ParkBall(ballT_->GetTransform().GetChild(1)->GetObject());
    Seconds(1);
    EXPECT_EQ(BallsInPlay(), 1);

    while (BallsInPlay() > 0) player_->ParkBall(ballT_->GetTransform().GetChild(0)->GetObject());
    // An empty holder is the other end of the rule: there is nothing to copy even on the first
    // pass.
    player_->BallMultiplier();
    Seconds(1);
    EXPECT_EQ(BallsInPlay(), 0);
}

// Starts a burst, a paddle revert and a shield end, then destroys the paddle under them. The 6 s
// wait outlasts the 5 s timers, so each has had its chance to touch a destroyed object and log an
// error.
TEST_F(MultiplierFlowTest, AReloadDuringTheBurstEndsItQuietly) {
    Frames(1);
    player_->BallMultiplier();
    player_->ScalePaddle();
    player_->RechangeTag();
    engine_.GetScene().Destroy(*paddle_);
    Frames(1);
    Seconds(6);
    EXPECT_EQ(PlayerController::Instance.Get(), nullptr);
    EXPECT_TRUE(log_.Sink().Texts(engine::LogLevel::Error).empty());
}

TEST_F(EffectsTest, PlusThreeAddsThreeAboveThePaddleUpToAThousandBalls) {
    Frames(1);
    // The three are added together or not at all: 997 + 3 reaches exactly 1000, while 998 + 3
    // would be 1001, so nothing is added. Plain objects can stand in for held balls because the
    // count is of the holder's children.
    for (const auto& [held, after] : {std::pair{997, 1000}, std::pair{998, 998}}) {
        while (BallsInPlay() < held) engine_.GetScene().CreateObject("Held", &ballT_->GetTransform());
        player_->SpawnBalls();
        EXPECT_EQ(BallsInPlay(), after) << held;
        if (after == held) continue;
        for (int i = held; i < after; ++i) {
            EXPECT_EQ(ballT_->GetTransform().GetChild(i)->Position(), (engine::Vec3{0, kPaddleY + 5, 0}));
        }
        // The three leave for good before the next case.
        while (BallsInPlay() > held) player_->ParkBall(ballT_->GetTransform().GetChild(held)->GetObject());
    }
}

struct PaddleStep {
    double at;    // seconds of real time
    int change;   // +1 widen, -1 narrow, 0 only look
    float scale;  // the x scale just after
};

// Steps must be in ascending time, since the test advances by the difference from the previous
// one. floor becomes the controller's minPaddleScale.
struct PaddleCase {
    const char* name;
    float floor;
    std::vector<PaddleStep> steps;
};

void PrintTo(const PaddleCase& c, std::ostream* os) {
    *os << c.name;
}

class PaddleTimelineTest : public EffectsTest, public ::testing::WithParamInterface<PaddleCase> {};

// Each change moves the width by 0.5 and takes back its own 0.5 five seconds later, whatever else
// happened meanwhile.
TEST_P(PaddleTimelineTest, EachChangeRevertsItsOwnHalfAfterFiveSeconds) {
    player_->minPaddleScale = GetParam().floor;
    Frames(1);
    double now = 0;
    for (const PaddleStep& step : GetParam().steps) {
        Seconds(step.at - now);
        now = step.at;
        if (step.change > 0) player_->ScalePaddle();
        if (step.change < 0) player_->ShrinkPaddle();
        EXPECT_FLOAT_EQ(PaddleScale(), step.scale) << "at " << step.at << " s";
    }
}

// Checks sit 10 ms beside a revert to pin its moment. In ThreeNarrowings the unclamped width goes
// 0.5, 0, -0.5 and is shown as 0.5, 0.25, 0.25; the reverts at 5, 6 and 7 s bring it to 0, 0.5 and
// 1. Clamping the stored width instead would end it too wide.
INSTANTIATE_TEST_SUITE_P(
    Overlaps, PaddleTimelineTest,
    ::testing::Values(
        PaddleCase{"TwoWidenings",
                   0.25f,
                   {{0, 1, 1.5f}, {2, 1, 2.0f}, {4.99, 0, 2.0f}, {5.01, 0, 1.5f}, {7.01, 0, 1.0f}}},
        PaddleCase{"WidenThenNarrow", 0.25f, {{0, 1, 1.5f}, {1, -1, 1.0f}, {5.01, 0, 0.5f}, {6.01, 0, 1.0f}}},
        // Narrowings below nothing stop at the floor and still come back to the scene's width.
        PaddleCase{"ThreeNarrowings",
                   0.25f,
                   {{0, -1, 0.5f},
                    {1, -1, 0.25f},
                    {2, -1, 0.25f},
                    {5.01, 0, 0.25f},
                    {6.01, 0, 0.5f},
                    {7.01, 0, 1.0f}}},
        PaddleCase{"AuthoredFloor", 0.1f, {{0, -1, 0.5f}, {1, -1, 0.1f}, {6.01, 0, 1.0f}}}));

// With the time scale at 0 game time stands still, so a revert within 5.01 s can come from real
// time alone.
TEST_F(EffectsTest, PausingDoesNotHoldThePaddleRevertBack) {
    Frames(1);
    player_->ScalePaddle();
    engine::Time::SetTimeScale(0);
    Seconds(5.01);
    EXPECT_FLOAT_EQ(PaddleScale(), 1.0f);
}

// The paddle widens, the balls do not: a ball's world size and its collider stay its own, waiting
// on a wide paddle, launched from it, placed after it and after the paddle comes back.
class RoundBallsTest : public EffectsTest {
public:
    // Takes the reference size while the paddle still has its normal width; a later measurement
    // would hide a stretched ball.
    RoundBallsTest() {
        Frames(1);
        size_ = Size(WaitingBall());
    }
    struct BallSize {
        float x, y, colliderX, colliderY;
    };
    // Uses the world scale, which includes the parents' scale, because a ball waiting under the
    // widened paddle is where stretching would show. The collider is measured apart from the
    // transform.
    static BallSize Size(const engine::Object& ball) {
        const engine::Vec3 scale = ball.GetTransform().LossyScale();
        const engine::Vec2 extents = ball.GetComponent<engine::CircleCollider2D>()->Bounds().Extents();
        return {scale.x, scale.y, extents.x, extents.y};
    }
    static void ExpectSize(const engine::Object& ball, BallSize size, const char* when) {
        const BallSize now = Size(ball);
        EXPECT_NEAR(now.x, size.x, 1e-4f) << when;
        EXPECT_NEAR(now.y, size.y, 1e-4f) << when;
        EXPECT_NEAR(now.colliderX, size.colliderX, 1e-4f) << when;
        EXPECT_NEAR(now.colliderY, size.colliderY, 1e-4f) << when;
    }
    void ExpectRound(const engine::Object& ball, const char* when) const { ExpectSize(ball, size_, when); }
    void ExpectOnPaddle(const engine::Object& ball, const char* when) const {
        EXPECT_NEAR(ball.GetTransform().Position().x, PaddleX(), 1e-3f) << when;
    }
    // Taps, then checks that the holder has left the paddle, so later paddle scaling cannot reach
    // the balls through their parent. A failed ASSERT returns from this helper but does not stop
    // the calling test.
    void Launch() {
        Press(0);
        Lift(0);
        Frames(1);
        ASSERT_TRUE(player_->firstTouch);
        ASSERT_EQ(ballT_->GetTransform().Parent(), nullptr);
    }

    BallSize size_{};
};

TEST_F(RoundBallsTest, TheWaitingBallStaysRoundAndOnThePaddleWhileItWidens) {
    player_->ScalePaddle();
    player_->ScalePaddle();
    ASSERT_FLOAT_EQ(PaddleScale(), 2.0f);
    ExpectRound(WaitingBall(), "on the wide paddle");
    ExpectOnPaddle(WaitingBall(), "on the wide paddle");
    Seconds(5.01);
    ExpectRound(WaitingBall(), "after the widening");
}

TEST_F(RoundBallsTest, BallsLaunchedFromAWidePaddleAndPlacedLaterFlyRound) {
    player_->ScalePaddle();
    Launch();
    ExpectRound(ballT_->GetTransform().GetChild(0)->GetObject(), "launched from the wide paddle");
    // A parked pool ball lies under no scaled parent: its size there is its own.
    ASSERT_FALSE(player_->queuedBalls.empty());
    const BallSize parked = Size(*player_->queuedBalls.front());
    const engine::Object* placed = player_->PlacePoolBall({10, 0, 0}, 30);
    ASSERT_NE(placed, nullptr);
    ExpectSize(*placed, parked, "a pool ball placed while the paddle is wide");
    Seconds(5.01);
    ASSERT_FLOAT_EQ(PaddleScale(), 1.0f);
    ExpectRound(ballT_->GetTransform().GetChild(0)->GetObject(), "in flight after the widening");
    ExpectSize(*placed, parked, "a pool ball in flight after the widening");
}

TEST_F(RoundBallsTest, ANewLifeOnAWidePaddleWaitsRoundAndCentred) {
    Launch();
    player_->ParkBall(ballT_->GetTransform().GetChild(0)->GetObject());
    paddle_->GetTransform().SetPosition({30, kPaddleY, 0});  // far from where the holder was left
    player_->ScalePaddle();
    player_->CreateBall();
    ExpectRound(WaitingBall(), "made on the wide paddle");
    ExpectOnPaddle(WaitingBall(), "made on the wide paddle");
    Seconds(5.01);
    ExpectRound(WaitingBall(), "after the widening");
    ExpectOnPaddle(WaitingBall(), "after the widening");
    player_->ScalePaddle();
    ExpectRound(WaitingBall(), "widened again");
    ExpectOnPaddle(WaitingBall(), "widened again");
}

// StopLoadScene cancels the pending revert, so 1.5 outlives its 5 s. The two later narrowings
// still apply, 1.5 to 1.0 to 0.5, but are not undone either.
TEST_F(EffectsTest, GameOverOrTheWinKeepsThePaddleAsItIs) {
    Frames(1);
    player_->ScalePaddle();
    player_->StopLoadScene();
    Seconds(6);
    EXPECT_FLOAT_EQ(PaddleScale(), 1.5f);
    // The source stays cancelled for the rest of the scene: later changes stay too.
    player_->ShrinkPaddle();
    player_->ShrinkPaddle();
    Seconds(6);
    EXPECT_FLOAT_EQ(PaddleScale(), 0.5f);
}

// Game time is 1 s before the pause, 4.9 s at the last check that it is up and 5.1 s at the end;
// the 10 paused seconds do not count.
TEST_F(EffectsTest, TheShieldHoldsForFiveSecondsOfGameTimeAndWaitsOutAPause) {
    Frames(1);
    player_->ChangeColliderTag();
    EXPECT_TRUE(ShieldUp());
    Seconds(1);
    engine::Time::SetTimeScale(0);
    Seconds(10);
    EXPECT_TRUE(ShieldUp());
    engine::Time::SetTimeScale(1);
    Seconds(3.9);
    EXPECT_TRUE(ShieldUp());
    Seconds(0.2);
    EXPECT_TRUE(ShieldDown());
}

// A second shield does not extend the first: at 5.1 s the first has run out, although the second
// began at 2 s and would last until 7 s.
TEST_F(EffectsTest, TheFirstShieldToRunOutEndsIt) {
    Frames(1);
    player_->ChangeColliderTag();
    Seconds(2);
    player_->ChangeColliderTag();
    Seconds(3.1);
    EXPECT_TRUE(ShieldDown());
}

TEST_F(EffectsTest, TheTimedShieldEndRunsOnRealTimeUnlessCancelled) {
    Frames(1);
    // The cancelled round has to come last, because StopLoadScene's cancellation lasts for the
    // rest of the scene.
    for (bool cancelled : {false, true}) {
        player_->ChangeColliderTag();
        player_->RechangeTag();
        if (cancelled) player_->StopLoadScene();
        // Pausing freezes ChangeColliderTag's own game-time end, so a shield that drops now was
        // ended by RechangeTag.
        engine::Time::SetTimeScale(0);
        Seconds(5.1);
        EXPECT_EQ(ShieldDown(), !cancelled) << cancelled;
        engine::Time::SetTimeScale(1);
        // Lets the frozen game-time end run out, so that it cannot reach into the next round.
        Seconds(5.1);
    }
}

TEST_F(EffectsTest, ABallReachingTheBottomDuringTheShieldBouncesBack) {
    Frames(1);
    for (bool shield : {true, false}) {
        Ball& ball = FlyingBall({30, kBottomY + 4, 0});  // wide of the paddle
        Frames(1);
        ball.rigidbody->SetVelocity({0, -ball.speed});
        if (shield) player_->ChangeColliderTag();
        Seconds(0.5);
        EXPECT_EQ(ball.GetObject().ActiveSelf(), shield) << shield;
        if (shield) {
            EXPECT_GT(ball.rigidbody->Velocity().y, 0);
        }
        // Together with the 0.5 s above this passes the shield's 5 s, so the second round meets an
        // unshielded wall.
        Seconds(5);
    }
}

class DeletePixelTest : public EffectsTest {
public:
    DeletePixelTest() {
        engine::Object& sounds = engine_.GetScene().CreateObject("Sounds");
        sounds_ = &sounds.AddComponent<SoundPool>();
        extra_ = &engine_.GetScene().CreateObject("Extra");
        // The win switches this object off, which is how the test sees that the ball sounds are
        // silenced.
        sounds_->audio = extra_;
        first_ = &Brick({0, 10, 0});
        second_ = &Brick({1, 10, 0});
        Frames(1);
        player_->gameOn = true;
    }

    // scripted_ takes ownership of this object, and script_ stays as a reference for pushing
    // answers. It must be declared first, since members are initialised in declaration order.
    engine::ScriptedRandom& script_ = *new engine::ScriptedRandom();
    engine::ScopedRandom scripted_{std::unique_ptr<engine::RandomSource>(&script_)};
    SoundPool* sounds_ = nullptr;
    engine::Object* extra_ = nullptr;
    engine::Object* first_ = nullptr;
    engine::Object* second_ = nullptr;
};

TEST_F(DeletePixelTest, TakesARandomBrickAndTheLastOneWinsWithTheBallSoundsSilenced) {
    // The drawn number is an index into the remaining bricks, so 1 takes second_. One brick is
    // then left and the next draw has to be 0.
    script_.PushInt(1);
    player_->DeletePixel();
    EXPECT_FALSE(second_->ActiveSelf());
    EXPECT_TRUE(first_->ActiveSelf());
    EXPECT_EQ(level_->destroyedCellsCount, 1);
    EXPECT_FLOAT_EQ(bricksBar_->value, 2);
    ASSERT_EQ(level_->colorCellsList.size(), 1u);
    EXPECT_TRUE(extra_->ActiveSelf());
    EXPECT_TRUE(player_->gameOn);

    script_.PushInt(0);
    player_->DeletePixel();
    EXPECT_FALSE(first_->ActiveSelf());
    EXPECT_EQ(level_->destroyedCellsCount, 2);
    EXPECT_FLOAT_EQ(bricksBar_->value, 1);
    EXPECT_TRUE(level_->colorCellsList.empty());
    EXPECT_FALSE(extra_->ActiveSelf());
    EXPECT_FALSE(player_->gameOn);  // the win sequence has begun

    player_->DeletePixel();  // nothing left: no draw, no second win
    EXPECT_EQ(level_->destroyedCellsCount, 2);
    EXPECT_EQ(script_.IntsLeft(), 0);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

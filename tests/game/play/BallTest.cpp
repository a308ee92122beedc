/*
 * Checks how a Ball bounces, launches, keeps its speed, breaks bricks, is parked and sounds its
 * hits in a PlayField scene. Many tests place a flying ball, hand its collision callbacks a
 * made-up contact and read the rigidbody's velocity at once, with no physics step in between;
 * those about launching, speed and stalling run frames instead. Random draws are scripted or
 * seeded where the expected path depends on them. The angle tests need no scene and call Ball's
 * static functions directly. The sound tests add a SoundPool over a null audio backend and count
 * the hits it records.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "game/play/PlayField.h"
#include "game/state/GameEnums.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ScopedNullAudio.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/random/SeededRandom.h"
#include "shell/SoundPool.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

class BallTest : public PlayField {
public:
    BallTest() { Frames(1); }

    // A flying ball at `at` whose bounce has just left it moving along `velocity`.
    Ball& BallAt(engine::Vec3 at, engine::Vec2 velocity) {
        Ball& ball = FlyingBall(at);
        // Set after FlyingBall returns, so it replaces whatever velocity the ball was given there.
        // It is the velocity after the bounce, not the one going in.
        ball.rigidbody->SetVelocity(velocity);
        return ball;
    }
    engine::Vec2 Velocity(const Ball& ball) const { return ball.rigidbody->Velocity(); }
    engine::Object& TopWall() {
        // Has a tag but no collider and no position, because the tests pass the surface normal to
        // Contact themselves.
        engine::Object& top = engine_.GetScene().CreateObject("Top");
        top.SetTag("Wall");
        return top;
    }
    // The scene's sound player with only its single hit, played through the recording backend.
    void AddSoundPool() {
        engine::Scene& scene = engine_.GetScene();
        SoundPool& pool = scene.CreateObject("SoundPool").AddComponent<SoundPool>();
        engine::Object& hit = scene.CreateObject("hit", &pool.GetTransform());
        pool.ballsound = &hit.AddComponent<engine::AudioSource>();
        pool.ballsound->clip = engine::AudioClip::Load(kHitClip);
        // The flag is static and would carry over from an earlier test; starting from false lets
        // the first hit be heard.
        SoundPool::enabledSound = false;
    }
    // Single hits started since the test began.
    int HitsHeard() {
        int count = 0;
        // The comparison adds 1 for a play of the hit clip and 0 for another sound.
        for (const engine::NullPlay& play : audio_.Backend().Started()) count += play.clip == kHitClip;
        return count;
    }

    static constexpr const char* kHitClip = "sounds/hit.ogg";
    engine::ScopedNullAudio audio_;
};

TEST_F(BallTest, TheRightHalfOfThePaddleSendsTheBallUpToTheRight) {
    // The bounce takes two draws, the sideways part first and then the upward part. Here (1.5, 3)
    // has length 3.354, so the ball must leave along (0.447, 0.894) times its speed.
    engine::ScopedRandom scripted(std::make_unique<engine::ScriptedRandom>(
        std::initializer_list<int>{}, std::initializer_list<float>{1.5f, 3}));
    Ball& ball = BallAt({2, kPaddleY + 1.5f, 0}, {0, 70});
    ball.OnCollisionEnter(Contact(*paddle_, {0, 1}));
    engine::Vec2 expected = engine::Vec2{1.5f, 3}.Normalized() * ball.speed;
    EXPECT_NEAR(Velocity(ball).x, expected.x, 1e-3);
    EXPECT_NEAR(Velocity(ball).y, expected.y, 1e-3);
}

// The scripted answers are only accepted if they lie in the range asked for, so these also check
// that the centre and the left half draw the sideways part from the left.
TEST_F(BallTest, TheCentreAndTheLeftHalfSendTheBallUpToTheLeft) {
    // An x of exactly 0 belongs to the left half. The script is made anew in each round because a
    // bounce uses up both of its answers.
    for (float x : {0.0f, -0.1f, -7.9f}) {
        engine::ScopedRandom scripted(std::make_unique<engine::ScriptedRandom>(
            std::initializer_list<int>{}, std::initializer_list<float>{-2, 2}));
        Ball& ball = BallAt({x, kPaddleY + 1.5f, 0}, {0, 70});
        ball.OnCollisionEnter(Contact(*paddle_, {0, 1}));
        // The draw (-2, 2) normalizes to (-0.707, 0.707), and 0.707 is the square root of 0.5.
        EXPECT_NEAR(Velocity(ball).x, -std::sqrt(0.5f) * ball.speed, 1e-3) << x;
        EXPECT_NEAR(Velocity(ball).y, std::sqrt(0.5f) * ball.speed, 1e-3) << x;
    }
}

TEST_F(BallTest, APaddleBounceOnTheRightNeverLeavesLeftAndClimbsAtLeastAt45Degrees) {
    engine::ScopedRandom seeded(7);
    for (int i = 0; i < 200; ++i) {
        // Runs from x = 0.05 to 0.05 + 0.04 * 199 = 8.01, so the ball is right of the centre in
        // each round.
        Ball& ball = BallAt({0.05f + 0.04f * i, kPaddleY + 1.5f, 0}, {0, 70});
        ball.OnCollisionEnter(Contact(*paddle_, {0, 1}));
        engine::Vec2 v = Velocity(ball);
        EXPECT_GE(v.x, 0);
        // Climbing at 45 degrees or steeper means y is at least x; the small allowance covers
        // float rounding.
        EXPECT_GE(v.y, v.x - 1e-4f);
        EXPECT_NEAR(v.Length(), ball.speed, 1e-3);
        engine_.GetScene().Destroy(ball.GetObject());
    }
}

struct BounceCase {
    float x;           // where the ball is when it leaves the top wall
    float degreesOff;  // how far its new path is turned from straight down
    // When false, the bounce must keep the velocity it already had.
    bool corrected;
};

void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.degreesOff << " deg off at x " << c.x;
}

class StraightBounceTest : public BallTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(StraightBounceTest, ABallLeavingWithin5DegreesOfTheNormalIsSentAlongItsReflectedPosition) {
    const engine::Vec2 normal{0, -1};
    const float off = GetParam().degreesOff * kDegToRad;
    // An offset of 0 points straight down and a positive one turns toward +x: 4.9 degrees gives
    // about (5.98, -69.74).
    const engine::Vec2 bounced = engine::Vec2{std::sin(off), -std::cos(off)} * 70;
    Ball& ball = BallAt({GetParam().x, 60, 0}, bounced);
    ball.OnCollisionEnter(Contact(TopWall(), normal));

    // Mirroring the position (10, 60) about the vertical normal gives (10, -60), so the corrected
    // path is about (0.164, -0.986) times the speed. At x = 0 the mirrored position still points
    // straight down.
    const engine::Vec2 expected =
        GetParam().corrected ? engine::Vec2{GetParam().x, -60}.Normalized() * ball.speed : bounced;
    EXPECT_NEAR(Velocity(ball).x, expected.x, 1e-3);
    EXPECT_NEAR(Velocity(ball).y, expected.y, 1e-3);
}

// The cases at 4.9 and 6 degrees lie on either side of the 5 degree limit, and the negative
// offsets show that it holds in both directions.
INSTANTIATE_TEST_SUITE_P(TopWall, StraightBounceTest,
                         ::testing::Values(BounceCase{10, 0, true}, BounceCase{10, 4.9f, true},
                                           BounceCase{-20, -4.9f, true}, BounceCase{0, 0, true},
                                           BounceCase{10, 6, false}, BounceCase{10, -30, false}));

// Steel inside the field: reflecting the ball's position about the normal of a brick's underside
// below the middle (or its top above the middle) points back into the brick. The ball leaves it
// instead, still sideways by its distance from the centre.
struct InnerBounceCase {
    engine::Vec2 at;
    engine::Vec2 normal;
    engine::Vec2 leaves;  // direction
};

void PrintTo(const InnerBounceCase& c, std::ostream* os) {
    *os << "at " << c.at.x << ", " << c.at.y << ", normal " << c.normal.x << ", " << c.normal.y;
}

class InnerStraightBounceTest : public BallTest, public ::testing::WithParamInterface<InnerBounceCase> {};

TEST_P(InnerStraightBounceTest, AStraightBounceOffSteelInsideTheFieldLeavesIt) {
    const InnerBounceCase& c = GetParam();
    engine::Object& steel = engine_.GetScene().CreateObject("Steel");
    steel.SetTag("Wall");
    // The ball moves exactly along the normal, 0 degrees off it, so the straight-bounce correction
    // has to act.
    Ball& ball = BallAt({c.at.x, c.at.y, 0}, c.normal * 70);
    ball.OnCollisionEnter(Contact(steel, c.normal));
    const engine::Vec2 expected = c.leaves.Normalized() * ball.speed;
    EXPECT_NEAR(Velocity(ball).x, expected.x, 1e-3);
    EXPECT_NEAR(Velocity(ball).y, expected.y, 1e-3);
    // A positive dot product means the ball moves off the surface: for the normal (0, -1) its y
    // must be negative.
    EXPECT_GT(engine::Vec2::Dot(Velocity(ball), c.normal), 0) << "away from the surface";
}

// In the second case the position (3, -22) mirrors to (3, 22), up into the brick whose underside
// was hit, so (3, -22) is expected instead. The third is the same for a top face: (-4, 15) would
// mirror to (-4, -15), down into the brick.
INSTANTIATE_TEST_SUITE_P(Steel, InnerStraightBounceTest,
                         ::testing::Values(InnerBounceCase{{0, -22}, {0, -1}, {0, -22}},
                                           InnerBounceCase{{3, -22}, {0, -1}, {3, -22}},
                                           InnerBounceCase{{-4, 15}, {0, 1}, {-4, 15}},
                                           // Above the middle, the underside already sends it down.
                                           InnerBounceCase{{3, 22}, {0, -1}, {3, -22}}));

TEST(BallAngles, SignedAngleIsCounterClockwisePositiveAndZeroForAZeroVector) {
    EXPECT_NEAR(Ball::SignedAngle({1, 0}, {0, 1}), 90, 1e-4);
    EXPECT_NEAR(Ball::SignedAngle({0, 1}, {1, 0}), -90, 1e-4);
    // Opposite vectors give +180, not -180.
    EXPECT_NEAR(Ball::SignedAngle({1, 0}, {-1, 0}), 180, 1e-4);
    EXPECT_EQ(Ball::SignedAngle({0, 0}, {0, 1}), 0);
    // A vector this short counts as having no direction and becomes exactly zero instead of being
    // scaled up.
    EXPECT_EQ(Ball::Normalize({0, 0.000001f}), (engine::Vec2{0, 0}));
}

// The straight-bounce question answers as SignedAngle does, at every angle: across the whole
// turn, and for pairs of every length and heading turned within a ten-thousandth of a degree of
// the edge of the few degrees, where the two answers meet.
TEST(BallAngles, FartherThanStraightAgreesWithSignedAngleRightUpToTheEdge) {
    // The limit is strict: an angle of exactly 5 degrees is not farther than straight.
    auto agrees = [](engine::Vec2 from, engine::Vec2 to) {
        const float angle = Ball::SignedAngle(from, to);
        return Ball::FartherThanStraight(from, to) == (angle < -5 || angle > 5);
    };
    constexpr double kRadians = 3.14159265358979323846 / 180;
    for (float degrees = -180; degrees <= 180; degrees += 0.01f) {
        const double radians = degrees * kRadians;
        // A length of 0.7 rather than 1 shows that the answer does not rely on unit vectors.
        const engine::Vec2 to{static_cast<float>(std::cos(radians) * 0.7),
                              static_cast<float>(std::sin(radians) * 0.7)};
        ASSERT_TRUE(agrees({0.7f, 0}, to)) << degrees;
    }
    // The fixed seed draws the same pairs in each run, so a failure can be repeated.
    engine::SeededRandom random(20270104);
    int nearEdge = 0;
    for (int i = 0; i < 200000; ++i) {
        const double heading = random.Range(-180.0f, 180.0f) * kRadians;
        // In degrees, unlike heading, which is already in radians. Odd rounds lie near +5 and even
        // ones near -5, at most 0.0001 to either side.
        const double turn = (i % 2 ? 5 : -5) + random.Range(-1e-4f, 1e-4f);
        const double from = random.Range(0.1f, 200.0f);
        const double to = random.Range(0.1f, 200.0f);
        const engine::Vec2 a{static_cast<float>(std::cos(heading) * from),
                             static_cast<float>(std::sin(heading) * from)};
        const engine::Vec2 b{static_cast<float>(std::cos(heading + turn * kRadians) * to),
                             static_cast<float>(std::sin(heading + turn * kRadians) * to)};
        ASSERT_TRUE(agrees(a, b)) << "from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
        // Counts the pairs that SignedAngle itself puts within 0.001 of the edge. That margin is
        // ten times the drawn one, leaving room for the rounding of the vectors to float.
        nearEdge += std::abs(std::abs(Ball::SignedAngle(a, b)) - 5) < 1e-3f;
    }
    // Keeps the loop from passing on easy angles: more than 190000 of the 200000 pairs must really
    // lie at the edge.
    EXPECT_GT(nearEdge, 190000) << "the pairs lie at the edge";
    // SignedAngle gives 0 for a zero vector, which is within the limit, so the answer here must be
    // false too.
    EXPECT_FALSE(Ball::FartherThanStraight({0, 0}, {0, 1})) << "no direction: no angle";
}

TEST_F(BallTest, BreakingBricksCountsThemShowsTheCountBeforeTheHitAndEmptiesTheList) {
    engine::Object& first = Brick({0, 20, 0});
    engine::Object& last = Brick({1, 20, 0});
    Ball& ball = BallAt({0, 19, 0}, {0.5f, -70});
    ball.OnCollisionEnter(Contact(first, {0, -1}));
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(level_->destroyedCellsCount, 1);
    // Two bricks were listed when the ball struck, so the bar shows 2 although the list now holds
    // 1.
    EXPECT_FLOAT_EQ(bricksBar_->value, 2);
    ASSERT_EQ(level_->colorCellsList.size(), 1u);

    ball.OnCollisionEnter(Contact(last, {0, -1}));
    EXPECT_FALSE(last.ActiveSelf());
    EXPECT_EQ(level_->destroyedCellsCount, 2);
    EXPECT_FLOAT_EQ(bricksBar_->value, 1);  // 1, not 0, as the last brick breaks
    EXPECT_TRUE(level_->colorCellsList.empty());
    EXPECT_FALSE(ball.GetObject().ActiveSelf()) << "clearing the level stops play";
}

TEST_F(BallTest, UnbreakableWallBricksOnlyBounce) {
    engine::Object& steel = Brick({0, 20, 0});
    // The brick comes from the same helper as the breakable ones and is only tagged differently,
    // so the tag decides that it stays.
    steel.SetTag("Wall");
    // This path is about 26.6 degrees off the normal, well past 5, so no straight-bounce
    // correction may change it.
    Ball& ball = BallAt({0, 19, 0}, {30, -60});
    ball.OnCollisionEnter(Contact(steel, {0, -1}));
    EXPECT_TRUE(steel.ActiveSelf());
    EXPECT_EQ(level_->destroyedCellsCount, 0);
    EXPECT_NEAR(Velocity(ball).x, 30, 1e-4);
}

TEST_F(BallTest, TheBottomWallParksTheBallInThePool) {
    engine::Object& bottom = engine_.GetScene().CreateObject("Bottom");
    bottom.SetTag("Kill");
    Ball& ball = BallAt({5, -60, 0}, {10, 60});
    // Read before the hit because the queue may already hold balls; the parked one must be added
    // at its end.
    const size_t queued = player_->queuedBalls.size();
    ball.OnCollisionEnter(Contact(bottom, {0, 1}));
    EXPECT_FALSE(ball.GetObject().ActiveSelf());
    EXPECT_EQ(ball.GetTransform().Parent(), &inactive_->GetTransform());
    ASSERT_EQ(player_->queuedBalls.size(), queued + 1);
    EXPECT_EQ(player_->queuedBalls.back().Get(), &ball.GetObject());
}

TEST_F(BallTest, EveryStepRestoresTheSpeedOfAMovingBall) {
    engine::ScopedRandom seeded(3);
    Ball& ball = FlyingBall({0, 0, 0});
    // The test's velocity is set after this frame, so a launch in the ball's first frame cannot
    // overwrite it.
    Frames(1);
    // Length 5, direction 3 to 4: the steps must bring the length up to the ball's speed while x /
    // y stays 0.75.
    ball.rigidbody->SetVelocity({3, 4});
    Frames(2);
    EXPECT_NEAR(Velocity(ball).Length(), ball.speed, 1e-3);
    EXPECT_NEAR(Velocity(ball).x / Velocity(ball).y, 0.75f, 1e-4);
}

// A lone ball at rest is not lost (it is the only one), but neither may it hang there for good:
// the level would have nothing moving and no way on.
TEST_F(BallTest, AStalledBallIsParkedWhileOthersFlyALoneOneSetsOffAgainAfterHalfASecond) {
    engine::ScopedRandom seeded(3);
    Ball& stalled = FlyingBall({0, 0, 0});
    Frames(1);
    stalled.rigidbody->SetVelocity({0, 0});
    // The first ball still counts as another one in play, so the stalled ball is parked within
    // these two frames.
    Frames(2);
    EXPECT_FALSE(stalled.GetObject().ActiveSelf());
    EXPECT_EQ(stalled.GetTransform().Parent(), &inactive_->GetTransform());

    // Now only the first ball is left under the holder.
    engine::Object& lone = WaitingBall();
    lone.GetComponent<Ball>()->SetEnabled(true);
    Frames(1);
    Ball& alone = *lone.GetComponent<Ball>();
    alone.rigidbody->SetVelocity({0, 0});
    Frames(3);
    EXPECT_TRUE(lone.ActiveSelf());
    EXPECT_EQ(BallsInPlay(), 1);
    EXPECT_EQ(Velocity(alone).Length(), 0) << "still resting a moment";
    // Three frames of rest must fall short of the half second and thirty-three must exceed it, so
    // this test depends on how long a PlayField frame lasts.
    Frames(30);
    EXPECT_TRUE(lone.ActiveSelf());
    // The speed and the upward sense are checked, not the exact path, which is drawn at random.
    EXPECT_NEAR(Velocity(alone).Length(), alone.speed, 1e-3);
    EXPECT_GT(Velocity(alone).y, 0) << "upward";
}

TEST_F(BallTest, APoolBallStartsOnARandomUpwardPathTheFirstBallStraightUp) {
    engine::ScopedRandom scripted(std::make_unique<engine::ScriptedRandom>(
        std::initializer_list<int>{}, std::initializer_list<float>{-2, 1}));
    engine::Object* pooled = player_->PlacePoolBall({0, 0, 0}, 0);
    // The launch path is set by the end of this frame; the draws (-2, 1) have length sqrt(5),
    // which gives about (-0.894, 0.447) times the speed.
    Frames(1);
    engine::Vec2 v = pooled->GetComponent<engine::Rigidbody2D>()->Velocity();
    const float speed = pooled->GetComponent<Ball>()->speed;
    EXPECT_NEAR(v.x, -2 / std::sqrt(5.0f) * speed, 1e-3);
    EXPECT_NEAR(v.y, 1 / std::sqrt(5.0f) * speed, 1e-3);
}

TEST_F(BallTest, OneHitSoundPlaysUntilSomeBallLeavesItsContact) {
    AddSoundPool();
    engine::Object& top = TopWall();
    Ball& first = BallAt({10, 60, 0}, {30, -60});
    Ball& second = BallAt({-10, 60, 0}, {-30, -60});
    // The pool has to be in the scene before the balls are made; a ball without it would make the
    // counts below meaningless.
    ASSERT_TRUE(first.soundPool);

    first.OnCollisionEnter(Contact(top, {0, -1}));
    EXPECT_EQ(HitsHeard(), 1);
    second.OnCollisionEnter(Contact(top, {0, -1}));
    EXPECT_EQ(HitsHeard(), 1) << "the first hit still sounds for both balls";
    first.OnCollisionEnter(Contact(top, {0, -1}));
    EXPECT_EQ(HitsHeard(), 1);
    // The second ball leaves, yet it is the first whose next hit is heard: the hold on the sound
    // is shared by the balls, not kept for each.
    second.OnCollisionExit(Contact(top, {0, -1}));
    first.OnCollisionEnter(Contact(top, {0, -1}));
    EXPECT_EQ(HitsHeard(), 2) << "a ball left its contact: the next hit is heard";
}

TEST_F(BallTest, NoHitSoundWhileTheGameSoundIsOff) {
    AddSoundPool();
    GameEnums::Sound(0);
    Ball& ball = BallAt({10, 60, 0}, {30, -60});
    engine::Object& top = TopWall();
    ball.OnCollisionEnter(Contact(top, {0, -1}));
    EXPECT_EQ(HitsHeard(), 0);
    // No OnCollisionExit is called in between, so the next hit can only be heard if the muted one
    // did not take the shared hold.
    GameEnums::Sound(1);
    ball.OnCollisionEnter(Contact(top, {0, -1}));
    EXPECT_EQ(HitsHeard(), 1) << "a hit while the sound was off holds back none after it";
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

/*
 * Checks how the controller turns touches into launches and paddle movement, and how it makes,
 * hands out and takes back pool balls. Settings read at start-up, such as difficulty, pool size,
 * skins and stars, are written before the first frame, since that frame builds the pool and
 * applies them. After that, tests drive the controller through injected touches or call its pool
 * methods directly, then read the scene. Expected distances follow from the fixture's camera,
 * which shows 192 units over the window's height.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/play/PlayField.h"
#include "game/play/Timer.h"
#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

using Difficulty = _0_Quarrion::Scripts::LevelDifficulty;

// A ball with just one of the two switched off counts as not waiting, so a half-done launch fails
// the checks that expect a waiting ball.
bool Waiting(engine::Object& ball) {
    return !ball.GetComponent<Ball>()->Enabled() && !ball.GetComponent<engine::CircleCollider2D>()->Enabled();
}

class PlayerControllerTest : public PlayField {};

struct PoolCase {
    Difficulty difficulty;
    float radius;  // the Easy ball is twice the small one
};

void PrintTo(const PoolCase& c, std::ostream* os) {
    *os << NameOf(c.difficulty);
}

// The fixture already derives from the test base class, so the parameter comes in through the
// interface class; TestWithParam would bring in a second copy of that base.
class PlayerPoolTest : public PlayField, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PlayerPoolTest, StartUpParksOnePoolBallPerSlotOfTheDifficultysKind) {
    UIManager::levelDifficulty = GetParam().difficulty;
    // Differs from the fixture's 3, so the check shows that the pool follows the setting.
    player_->maxBallsCount = 4;
    Frames(1);
    ASSERT_EQ(player_->queuedBalls.size(), 4u);
    ASSERT_EQ(inactive_->GetTransform().ChildCount(), 4);
    for (int i = 0; i < 4; ++i) {
        engine::Object& pooled = *player_->queuedBalls[i];
        EXPECT_EQ(pooled.Name(), "Ball_" + std::to_string(i));
        // The queue and the parked holder list the balls in the same order, so index i means the
        // same ball in both.
        EXPECT_EQ(&pooled, &inactive_->GetTransform().GetChild(i)->GetObject());
        EXPECT_FALSE(pooled.ActiveSelf());
        EXPECT_FLOAT_EQ(pooled.GetComponent<engine::CircleCollider2D>()->Radius(), GetParam().radius);
    }
    // The scene's waiting ball is not one of the pool's four: it stays under the paddle's holder.
    EXPECT_EQ(BallsInPlay(), 1);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, PlayerPoolTest,
                         ::testing::Values(PoolCase{Difficulty::Easy, 0.8f},
                                           PoolCase{Difficulty::Medium, 0.4f},
                                           PoolCase{Difficulty::Hard, 0.4f}));

// The scene starts with the difficulty of the last level played (Easy on a fresh start): a Hard
// level chosen after that gets a pool of Hard's balls before play, and the same difficulty keeps
// the pool it has.
TEST_F(PlayerControllerTest, APoolMadeForAnotherDifficultyIsRemadeForTheLevel) {
    UIManager::levelDifficulty = Difficulty::Easy;
    player_->maxBallsCount = 3;
    Frames(1);
    // Kept as a bare address for comparison; it must not be dereferenced once the pool has been
    // remade.
    engine::Object* easyBall = player_->queuedBalls[0].Get();
    player_->MatchPoolToLevel();
    EXPECT_EQ(player_->queuedBalls[0].Get(), easyBall) << "same difficulty, same pool";
    UIManager::levelDifficulty = Difficulty::Hard;
    player_->MatchPoolToLevel();
    // The frame lets removals that wait for the end of a frame finish before the parked children
    // are counted.
    Frames(1);
    ASSERT_EQ(player_->queuedBalls.size(), 3u);
    EXPECT_EQ(inactive_->GetTransform().ChildCount(), 3) << "the Easy balls are gone";
    for (const auto& pooled : player_->queuedBalls) {
        // A reference to a destroyed ball would be empty, so this stops the test before the lines
        // below dereference it.
        ASSERT_TRUE(pooled);
        EXPECT_FALSE(pooled->ActiveSelf());
        EXPECT_FLOAT_EQ(pooled->GetComponent<engine::CircleCollider2D>()->Radius(), 0.4f);
    }
}

TEST_F(PlayerControllerTest, StartUpReadsStarsAndSkinsAndKeepsTheAuthoredDragGain) {
    GameEnums::StarsCount(12);
    // The saved choices are zero-based indexes into the sprite lists: 2 picks the third paddle, 1
    // the second ball.
    engine::Prefs::Active().SetInt("SelectedPaddle", 2);
    engine::Prefs::Active().SetInt("SelectedBall", 1);
    paddle_->AddComponent<engine::SpriteRenderer>();
    for (const char* name : {"paddle_0", "paddle_1", "paddle_2"})
        player_->paddleSprites.push_back(engine::SpriteAtlas::Get(name));
    for (const char* name : {"ball_0", "ball_1"})
        player_->ballSprites.push_back(engine::SpriteAtlas::Get(name));
    // Set before start-up to show that start-up leaves the gain as authored.
    player_->paddleSpeed = 1.5f;
    Frames(1);
    EXPECT_EQ(starsLabel_->text, ": 12");
    EXPECT_EQ(paddle_->GetComponent<engine::SpriteRenderer>()->sprite.Name(), "paddle_2");
    EXPECT_EQ(WaitingBall().GetComponent<engine::SpriteRenderer>()->sprite.Name(), "ball_1");
    EXPECT_FLOAT_EQ(player_->paddleSpeed, 1.5f);
    ASSERT_TRUE(player_->_cancellationTokenSource);
    EXPECT_FALSE(player_->_cancellationTokenSource->IsCancellationRequested());
}

// The finger stays down for six frames in all before it lifts, so a launch triggered by the press
// or by holding would show up.
TEST_F(PlayerControllerTest, PressingAloneLaunchesNothingLiftingLaunchesTheWaitingBall) {
    Timer& timer = engine_.GetScene().CreateObject("Timer").AddComponent<Timer>();
    Press(100);
    Frames(5);
    EXPECT_TRUE(Waiting(WaitingBall()));
    EXPECT_FALSE(player_->firstTouch);
    EXPECT_FALSE(player_->gameOn);

    Lift(100);
    EXPECT_FALSE(Waiting(WaitingBall()));
    EXPECT_TRUE(player_->firstTouch);
    EXPECT_TRUE(player_->gameOn);
    EXPECT_TRUE(timer.startTimer);
    EXPECT_TRUE(powerupPanel_->ActiveSelf());

    // The ball leaves the paddle straight up at its speed.
    Frames(10);
    // At launch the holder leaves the paddle; otherwise the balls in flight would be carried
    // sideways with each drag.
    EXPECT_EQ(ballT_->GetTransform().Parent(), nullptr);
    engine::Vec2 velocity = WaitingBall().GetComponent<engine::Rigidbody2D>()->Velocity();
    EXPECT_NEAR(velocity.x, 0, 1e-4);
    EXPECT_NEAR(velocity.y, WaitingBall().GetComponent<Ball>()->speed, 1e-3);
}

// A finger that goes down on a button (Pause, Resume, a booster) belongs to the UI: lifting it
// launches nothing and moving it drags nothing, while a touch on the open field still plays.
TEST_F(PlayerControllerTest, ATouchThatBeganOnAButtonNeverLaunchesNorDrags) {
    // Local to this test while the engine belongs to the fixture, so it has to be removed at the
    // end, before it goes out of scope.
    engine::EventSystem events;
    engine_.AddSystem(events);
    engine::Object& canvas = engine_.GetScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Object& pause = engine_.GetScene().CreateObject("PauseBtn", &canvas.GetTransform());
    pause.AddComponent<engine::RectTransform>().sizeDelta = {300, 300};  // canvas centre, 150 px across
    pause.AddComponent<engine::Image>();
    int presses = 0;
    pause.AddComponent<engine::Button>().AddListener([&] { ++presses; });
    Frames(1);

    // On a 540x960 screen the button covers x 120 to 420 and y 330 to 630. The first point is its
    // centre, and the second lies 30 pixels outside it.
    const engine::Vec2 onButton{270, 480}, beside{270, 300};
    engine::Input::InjectTouchDown(0, onButton);
    Frames(1);
    // Moves to x 310, still on the button, so the lift counts as a press while a drag of 8 units
    // would have been visible.
    engine::Input::InjectTouchMove(0, onButton + engine::Vec2{40, 0});
    Frames(1);
    engine::Input::InjectTouchUp(0, onButton);
    Frames(1);
    EXPECT_EQ(presses, 1) << "the button took the press";
    EXPECT_TRUE(Waiting(WaitingBall()));
    EXPECT_FALSE(player_->firstTouch);
    EXPECT_FLOAT_EQ(PaddleX(), 0);

    engine::Input::InjectTouchDown(0, beside);
    Frames(1);
    engine::Input::InjectTouchMove(0, beside + engine::Vec2{40, 0});
    Frames(1);
    engine::Input::InjectTouchUp(0, beside + engine::Vec2{40, 0});
    Frames(1);
    // 40 pixels at 5 pixels a unit.
    EXPECT_NEAR(PaddleX(), 8, 1e-4);
    EXPECT_TRUE(player_->firstTouch) << "a touch on the field launches";
    engine_.RemoveSystem(events);
}

TEST_F(PlayerControllerTest, TouchesBeforeTheLevelIsReadyDoNothing) {
    // The fixture sets this flag, so it is cleared here to stand for a level that is still
    // loading.
    player_->_startGame = false;
    Drag(100, 400);
    Lift(400);
    EXPECT_TRUE(Waiting(WaitingBall()));
    EXPECT_FALSE(player_->gameOn);
    EXPECT_FLOAT_EQ(PaddleX(), 0);
}

TEST_F(PlayerControllerTest, ALiftWithNoBallOnThePaddleChangesNothing) {
    engine_.GetScene().Destroy(WaitingBall());
    // Lets the destroyed ball leave the holder before the touch begins, so the lift finds nothing
    // to launch.
    Frames(1);
    Press(100);
    Lift(100);
    EXPECT_FALSE(player_->firstTouch);
    EXPECT_FALSE(player_->gameOn);
}

TEST_F(PlayerControllerTest, ALiftWhileBallsFlyDoesNothing) {
    Press(100);
    Lift(100);
    player_->gameOn = false;  // would be set again by a second launch
    Press(100);
    Lift(100);
    EXPECT_FALSE(player_->gameOn);
}

// The expected position is the movement divided by the pixels per unit, then held to the paddle's
// limit. At 540x960 there are 5 pixels a unit, so 60 pixels give 12; at 1080x1920 there are 10, so
// 120 pixels give 12 as well.
struct DragCase {
    int width, height;  // the window
    float pixels;       // the finger's movement
    double frame;
    float expectedX;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.pixels << " px at " << c.width << "x" << c.height << " in " << c.frame << " s";
}

class PaddleDragTest : public PlayField, public ::testing::WithParamInterface<DragCase> {};

// The paddle moves exactly as far as the finger did, in world units: the same share of the screen
// moves it the same distance at every window size and every frame rate.
TEST_P(PaddleDragTest, MovesWithTheFingerOneToOneInWorldUnitsWithinTheLimits) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    Frames(1);
    Drag(200, 200 + GetParam().pixels, GetParam().frame);
    EXPECT_NEAR(PaddleX(), GetParam().expectedX, 1e-4);
    EXPECT_FLOAT_EQ(WaitingBall().GetTransform().Position().x, PaddleX());  // the waiting ball rides along
}

// The cases at 1/20 and 1/30 s repeat a distance to show that frame length plays no part. The last
// two ask for 120 units either way and stop at 46, where the 16-unit paddle's edge meets the wall.
INSTANTIATE_TEST_SUITE_P(
    Drags, PaddleDragTest,
    ::testing::Values(DragCase{540, 960, 60, 1.0 / 60, 12}, DragCase{540, 960, -60, 1.0 / 60, -12},
                      DragCase{540, 960, 60, 1.0 / 20, 12}, DragCase{1080, 1920, 120, 1.0 / 60, 12},
                      DragCase{1080, 1920, 120, 1.0 / 30, 12}, DragCase{540, 960, 600, 1.0 / 60, kColX - 8},
                      DragCase{1080, 1920, -1200, 1.0 / 60, 8 - kColX}));

TEST_F(PlayerControllerTest, TheDragGainScalesTheFingersMovement) {
    player_->paddleSpeed = 2;
    Frames(1);
    // 30 pixels are 6 units, doubled by the gain.
    Drag(200, 230);
    EXPECT_NEAR(PaddleX(), 12, 1e-4);
}

struct ClampCase {
    float scaleX;  // the paddle's width: 1 normal, 2 widened, 0.5 narrowed
    float limit;   // where its centre stops, so its edge meets the wall's inner edge
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << "x scale " << c.scaleX;
}

class PaddleClampTest : public PlayField, public ::testing::WithParamInterface<ClampCase> {};

// The width changes after start-up, so a limit worked out once in the first frame would fail here.
// At scale 2 the paddle's half width is 16, which puts the limit at 54 - 16 = 38.
TEST_P(PaddleClampTest, TheEdgeOfThePaddleAtItsCurrentWidthStopsAtTheWall) {
    Frames(1);
    paddle_->GetTransform().SetLocalScale({GetParam().scaleX, 1, 1});
    // 140 units to the right, then 360 to the left: both go well past the wall, so the position
    // read is the limit itself.
    Drag(200, 900);
    EXPECT_NEAR(PaddleX(), GetParam().limit, 1e-4);
    Drag(900, -900);
    EXPECT_NEAR(PaddleX(), -GetParam().limit, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Widths, PaddleClampTest,
                         ::testing::Values(ClampCase{1, kColX - 8}, ClampCase{2, kColX - 16},
                                           ClampCase{0.5f, kColX - 4}, ClampCase{0.25f, kColX - 2}));

TEST_F(PlayerControllerTest, TheBallCounterShowsTheBallsUnderTheHolderEveryFrame) {
    Frames(1);
    FlyingBall({0, 0, 0});
    FlyingBall({1, 0, 0});
    Frames(1);
    // The waiting ball counts too: one waiting and two flying make 3.
    EXPECT_EQ(ballCount_->text, "Ball Count :3/1000");
    EXPECT_FLOAT_EQ(ballsBar_->value, 3);
    EXPECT_EQ(player_->totalBallsCount, 3);
    while (BallsInPlay() > 0) ballT_->GetTransform().GetChild(0)->SetParent(&inactive_->GetTransform());
    // The holder is now empty; the frame must write zero to the text and the bar and not leave the
    // last count standing.
    Frames(1);
    EXPECT_EQ(ballCount_->text, "Ball Count :0/1000");
    EXPECT_FLOAT_EQ(ballsBar_->value, 0);
}

TEST_F(PlayerControllerTest, CreateBallPutsAWaitingBallAboveThePaddleThatRidesWithIt) {
    Frames(1);
    // Sets up by hand the state after the last ball is lost: the holder is detached from the
    // paddle, as a launch leaves it, and its ball is parked.
    ballT_->GetTransform().SetParent(nullptr);
    WaitingBall().GetTransform().SetParent(&inactive_->GetTransform());
    // 35 pixels move the paddle to x 7, so a new ball placed at the centre of the field would be
    // told apart from one placed above the paddle.
    Drag(500, 535);
    player_->CreateBall();
    ASSERT_EQ(BallsInPlay(), 1);
    EXPECT_EQ(ballT_->GetTransform().Parent(), &paddle_->GetTransform());
    engine::Vec3 at = WaitingBall().GetTransform().Position();
    EXPECT_NEAR(at.x, 7, 1e-4);
    EXPECT_NEAR(at.y, kPaddleY + 5, 1e-4);
    EXPECT_TRUE(WaitingBall().ActiveSelf());
    // With its collider and behaviour off, the new ball should hold its height over several frames
    // until a lift launches it.
    Frames(5);
    EXPECT_TRUE(Waiting(WaitingBall()));
    EXPECT_NEAR(WaitingBall().GetTransform().Position().y, kPaddleY + 5, 1e-4);
}

TEST_F(PlayerControllerTest, ThePoolRingHandsOutBallsInTurnAndTakesFlyingOnesAgainWhenAllAreOut) {
    Frames(1);
    std::vector<engine::Object*> placed;
    // The pool holds three balls, so the fourth request comes round to the first again. The x
    // given is the loop index, which is why that ball ends at 3 and not at 0.
    for (int i = 0; i < 4; ++i) placed.push_back(player_->PlacePoolBall({float(i), 10, 0}, 30));
    EXPECT_EQ(placed[0]->Name(), "Ball_0");
    EXPECT_EQ(placed[1]->Name(), "Ball_1");
    EXPECT_EQ(placed[2]->Name(), "Ball_2");
    EXPECT_EQ(placed[3], placed[0]);  // already flying, moved to the new place
    EXPECT_NEAR(placed[0]->GetTransform().Position().x, 3, 1e-4);
    EXPECT_FLOAT_EQ(placed[1]->GetTransform().Rotation(), 30);
    // Handing a ball out keeps it in the ring, so the size stays the same however many are in
    // flight.
    EXPECT_EQ(player_->queuedBalls.size(), 3u);
    EXPECT_EQ(BallsInPlay(), 4);  // three pool balls and the waiting one
    for (engine::Object* ball : placed) EXPECT_TRUE(ball->ActiveInHierarchy());

    // A lost ball goes back once more, so the ring may hold it twice.
    player_->ParkBall(*placed[1]);
    // The parked ball was still in the ring from its own turn, so parking adds a second entry:
    // four entries for three balls. Code that walks the queue must allow for the same ball turning
    // up twice.
    EXPECT_EQ(player_->queuedBalls.size(), 4u);
    EXPECT_EQ(player_->queuedBalls.back().Get(), placed[1]);
    EXPECT_FALSE(placed[1]->ActiveSelf());
    EXPECT_EQ(placed[1]->GetTransform().Parent(), &inactive_->GetTransform());
}

// With no slots the pool is built empty, and a request gives null, so callers have to check the
// result before using it.
TEST_F(PlayerControllerTest, AnEmptyPoolHandsOutNothing) {
    player_->maxBallsCount = 0;
    Frames(1);
    EXPECT_EQ(player_->PlacePoolBall({0, 0, 0}, 0), nullptr);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

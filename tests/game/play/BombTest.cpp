#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/play/Bomb.h"
#include "game/play/PlayField.h"
#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/ScriptedRandom.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

// The shipped bomb over the play field; its random draws come from a script.
class BombTest : public PlayField {
public:
    BombTest() {
        player_->bomb = {engine::TemplateLibrary::Instance().Get("Bomb")};
        Frames(1);
    }

    // A bomb at `at` whose first trajectory is (a, b) scaled to `speed`.
    Bomb& Launch(engine::Vec3 at, float a, float b, float speed) {
        script_.PushFloat(a);
        script_.PushFloat(b);
        engine::Object& copy = player_->bomb->Instantiate(engine_.GetScene(), at, 0);
        Bomb& bomb = *copy.GetComponent<Bomb>();
        bomb.speed = speed;
        return bomb;
    }
    engine::Object& Solid(const char* tag, engine::Vec3 at, engine::Vec2 size) {
        engine::Object& solid = engine_.GetScene().CreateObject(tag);
        solid.SetTag(tag);
        solid.GetTransform().SetPosition(at);
        solid.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return solid;
    }
    // Striking a brick straight on re-rolls the path before the blast.
    void StraightOffTheBrick() {
        script_.PushFloat(1);
        script_.PushFloat(1);
    }
    static engine::Vec2 Direction(const Bomb& bomb) { return Ball::Normalize(bomb.rigidbody->Velocity()); }

    engine::ScriptedRandom& script_ = *new engine::ScriptedRandom();
    engine::ScopedRandom scripted_{std::unique_ptr<engine::RandomSource>(&script_)};
};

TEST_F(BombTest, SpawnBombLaunchesACopyAbovePaddleUpwardAtItsSpeed) {
    script_.PushFloat(2);
    script_.PushFloat(1);
    player_->SpawnBomb();
    engine::Object* copy = engine_.GetScene().Find("Bomb");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Position(), (engine::Vec3{0, kPaddleY + 5, 0}));
    Frames(1);
    const Bomb& bomb = *copy->GetComponent<Bomb>();
    EXPECT_GT(bomb.speed, 10);  // the template's speed, not the slow default
    EXPECT_NEAR(bomb.rigidbody->Velocity().Length(), bomb.speed, 1e-3);
    EXPECT_NEAR(Direction(bomb).x, 2 / std::sqrt(5.0f), 1e-4);
    EXPECT_NEAR(Direction(bomb).y, 1 / std::sqrt(5.0f), 1e-4);
    EXPECT_EQ(script_.FloatsLeft(), 0);
}

TEST_F(BombTest, TheBlastBreaksEveryBreakableBrickReachingIntoTenUnitsAndTheLastOneWinsOnce) {
    // The bomb touches the struck brick in its first step, its centre then at (0, 8.2).
    Brick({0, 10, 0});
    const engine::Vec3 centre{0, 8.2f, 0};
    struct Around {
        engine::Vec3 offset;
        bool broken;
    };
    const std::vector<Around> around = {
        {{0, -9.5f, 0}, true},       // centre inside
        {{10.3f, 0, 0}, true},       // centre outside, near edge 9.9 away
        {{7.3f, 7.3f, 0}, true},     // centre 10.32 away, corner 9.76
        {{10.5f, 0, 0}, false},      // near edge 10.1 away
        {{-7.6f, -7.6f, 0}, false},  // corner 10.18 away
    };
    std::vector<engine::Object*> bricks;
    for (const Around& a : around) bricks.push_back(&Brick(centre + a.offset));
    Bomb& bomb = Launch({0, 8.1f, 0}, 0, 1, 10);
    StraightOffTheBrick();
    engine::Ref<engine::Object> bombObject = &bomb.GetObject();
    Frames(3);

    for (size_t i = 0; i < around.size(); ++i) EXPECT_EQ(!bricks[i]->ActiveSelf(), around[i].broken) << i;
    EXPECT_FALSE(bombObject);
    EXPECT_EQ(level_->destroyedCellsCount, 4);
    EXPECT_EQ(level_->colorCellsList.size(), 2u);

    // A second bomb at a brick between the two left takes all three: the win runs once.
    Brick({1.45f, 6.4f, 0});
    Launch({1.45f, 4.5f, 0}, 0, 1, 10);
    StraightOffTheBrick();
    Frames(3);
    EXPECT_TRUE(level_->colorCellsList.empty());
    EXPECT_FALSE(bricks[3]->ActiveSelf());
    EXPECT_FALSE(bricks[4]->ActiveSelf());
    Frames(200);
    EXPECT_EQ(GameEnums::DiamondsCount(), 20);
}

// The blast asks for the layer the scene calls "Cell": bricks elsewhere are out of its reach.
TEST_F(BombTest, TheBlastTakesTheBricksOnTheLayerNamedCell) {
    physics_.Layers().SetLayerName(kBrickLayer, "Bricks");
    physics_.Layers().SetLayerName(15, "Cell");
    engine::Object& struck = Brick({0, 10, 0});
    engine::Object& named = Brick({3, 10, 0});
    engine::Object& other = Brick({-3, 10, 0});
    struck.SetLayer(15);
    named.SetLayer(15);
    Launch({0, 8.1f, 0}, 0, 1, 10);
    StraightOffTheBrick();
    Frames(3);
    EXPECT_FALSE(struck.ActiveSelf());
    EXPECT_FALSE(named.ActiveSelf());
    EXPECT_TRUE(other.ActiveSelf()) << "layer 8 is not the brick layer in this scene";
    EXPECT_EQ(level_->destroyedCellsCount, 2);
}

// A brick that a ball strikes and the blast reaches in the same physics step goes once: counted
// once and listed no more, whether the ball's touch or the bomb's comes first in the step.
class BombAndBall : public BombTest, public ::testing::WithParamInterface<float> {};

TEST_P(BombAndBall, ABrickTheBallAndTheBlastTakeInOneStepGoesOnce) {
    const float ballGap = GetParam();  // the bomb's is 0.1: at 10 units/s, half a step away
    Brick({0, 10, 0});
    engine::Object& shared = Brick({3, 10, 0});
    engine::Object& far = Brick({30, 10, 0});
    Ball& ball = FlyingBall({3, 0, 0});
    const float radius = ball.GetObject().GetComponent<engine::Collider2D>()->Bounds().Extents().y;
    ball.GetTransform().SetPosition({3, 9.6f - radius - ballGap, 0});
    ball.speed = 10;
    ball.rigidbody->SetVelocity({0, 10});
    Launch({0, 8.1f, 0}, 0, 1, 10);
    StraightOffTheBrick();
    Frames(3);
    EXPECT_FALSE(shared.ActiveSelf());
    EXPECT_EQ(level_->destroyedCellsCount, 2) << "the struck brick and the shared one, once each";
    ASSERT_EQ(level_->colorCellsList.size(), 1u);
    EXPECT_EQ(level_->colorCellsList.front().Get(), &far);
}

INSTANTIATE_TEST_SUITE_P(WhichFirst, BombAndBall, ::testing::Values(0.05f, 0.15f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param < 0.1f ? "BallFirst" : "BombFirst";
                         });

TEST_F(BombTest, ASteelBrickOnlyBouncesIt) {
    engine::Object& neighbour = Brick({3, 10, 0});
    Solid("Wall", {0, 10, 0}, {0.8f, 0.8f});
    Bomb& bomb = Launch({0, 8.1f, 0}, 0, 1, 10);
    // Straight off the steel: a fresh upward path, maybe more than one while it lingers there.
    for (int i = 0; i < 6; ++i) script_.PushFloat(1);
    Frames(3);
    EXPECT_TRUE(bomb.GetObject().ActiveSelf());
    EXPECT_TRUE(neighbour.ActiveSelf());
    EXPECT_EQ(level_->destroyedCellsCount, 0);
}

TEST_F(BombTest, StraightOffAWallItTakesAFreshUpwardPathButOffThePaddleItKeepsTheBounce) {
    Solid("Wall", {0, 20, 0}, {200, 2});
    Bomb& up = Launch({-20, 15, 0}, 0, 1, 60);
    script_.PushFloat(1);
    script_.PushFloat(2);
    for (int i = 0; i < 30 && script_.FloatsLeft() > 0; ++i) Frames(1);
    ASSERT_EQ(script_.FloatsLeft(), 0);
    EXPECT_NEAR(Direction(up).x, 1 / std::sqrt(5.0f), 1e-3);
    EXPECT_NEAR(Direction(up).y, 2 / std::sqrt(5.0f), 1e-3);  // back toward the top wall
    Frames(10);
    EXPECT_NEAR(Direction(up).y, -2 / std::sqrt(5.0f), 1e-3);  // off it again, slanted: no new draw

    Bomb& down = Launch({0, kPaddleY + 4, 0}, 0, 1, 60);
    Frames(1);
    down.rigidbody->SetVelocity({0, -60});
    Frames(10);
    EXPECT_EQ(script_.FloatsLeft(), 0);
    EXPECT_NEAR(Direction(down).y, 1, 1e-3);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

// Falling pickups: straight down at the template's pace through the bricks, and off at the
// bottom wall, with or without the shield, back into their pool.

#include <gtest/gtest.h>

#include <string>

#include "game/powerups/DropField.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"

namespace _0_Quarrion::Scripts::powerup_tests {
namespace {

class PickupFall : public DropField {
public:
    // The front pickup of `kind`'s pool dropped from a brick at `at`.
    engine::Object& DropAt(PowerUp kind, engine::Vec3 at) {
        engine::Object& brick = Brick(at);
        brick.SetActive(false);
        PowerupBehaviour::SpawnPowerUp(*drops_->QueueOf(kind), brick);
        return *drops_->QueueOf(kind)->back();
    }
};

TEST_F(PickupFall, FallsStraightDownThroughTheBricksAtTheTemplatesPace) {
    MakePools();
    engine::Object& pickup = DropAt(PowerUp::PaddleSizeIncr, {30, 20, 0});
    Brick({30, 0, 0});  // standing in the way
    const float fallSpeed = pickup.GetComponent<PowerUpType>()->fallSpeed;
    ASSERT_GT(fallSpeed, 0);
    Frames(60);
    EXPECT_FLOAT_EQ(pickup.GetTransform().Position().x, 30);
    EXPECT_NEAR(pickup.GetTransform().Position().y, 20 - fallSpeed, 1.5f);
    EXPECT_TRUE(pickup.ActiveSelf());
}

TEST_F(PickupFall, ThoseThatReachTheBottomWallGoBackToTheirQueueAndLowerBothCounters) {
    MakePools();
    struct Case {
        PowerUp kind;
        const char* wallTag;  // "Untagged" while the shield is up
    };
    const Case cases[] = {{PowerUp::PlusThree, "Kill"},
                          {PowerUp::MultiplyThree, "Untagged"},
                          {PowerUp::star, "Kill"},
                          {PowerUp::PaddleSizeShrink, "Untagged"},
                          {PowerUp::Bomb, "Kill"}};
    for (const Case& c : cases) {
        bottom_->SetTag(c.wallTag);
        PowerupBehaviour::Queue& queue = *drops_->QueueOf(c.kind);
        const size_t queued = queue.size();
        engine::Object& pickup = DropAt(c.kind, {40, 0, 0});  // beside the paddle
        drops_->powerUpCount = 3;
        drops_->multiplierCount = 0;
        Frames(90);
        const std::string what = std::string(NameOf(c.kind)) + " on " + c.wallTag;
        EXPECT_FALSE(pickup.ActiveSelf()) << what;
        EXPECT_EQ(drops_->powerUpCount, 2) << what;
        // Whatever the kind: the counters can go below zero, which only allows more drops.
        EXPECT_EQ(drops_->multiplierCount, -1) << what;
        ASSERT_EQ(queue.size(), queued + 1) << what;
        EXPECT_EQ(queue.back(), &pickup) << what;
    }
}

TEST_F(PickupFall, ALostHeartIsOnlySwitchedOff) {
    MakePools();
    engine::Object& heart =
        drops_->heart->Instantiate(engine_.GetScene(), {40, 0, 0}, 0, &pickups_->GetTransform());
    Frames(90);
    EXPECT_FALSE(heart.ActiveSelf());
    EXPECT_EQ(drops_->powerUpCount, -1);
    EXPECT_EQ(drops_->multiplierCount, -1);
}

TEST_F(PickupFall, OtherObjectsOnTheWayDownLeaveThePickupFalling) {
    MakePools();
    engine::Object& pickup = DropAt(PowerUp::EnableBottomCollider, {40, 0, 0});
    engine::Object& wall = engine_.GetScene().CreateObject("Wall");
    wall.SetTag("Wall");
    wall.SetLayer(kBottomLayer);
    wall.GetTransform().SetPosition({40, -20, 0});
    wall.AddComponent<engine::BoxCollider2D>().SetSize({10, 2});
    Frames(30);
    EXPECT_TRUE(pickup.ActiveSelf());
    EXPECT_LT(pickup.GetTransform().Position().y, -20);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::powerup_tests

// The last few bricks of a picture pulse once the player has hunted for them a while; only their
// colour changes.

#include <gtest/gtest.h>

#include <vector>

#include "game/level/LastBricksBeacon.h"
#include "game/play/PlayField.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

class LastBricksBeaconTest : public PlayField {
protected:
    // `count` bricks of one orange, balls in play.
    void Bricks(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Object& brick = Brick({static_cast<float>(i), 20, 0});
            looks_.push_back(&brick.AddComponent<engine::SpriteRenderer>());
            looks_.back()->color = kOrange;
        }
        beacon_ = &engine_.GetScene().CreateObject("Beacon").AddComponent<LastBricksBeacon>();
        player_->gameOn = true;
    }
    // Whether any brick showed another colour than its own during `seconds` of play.
    bool ChangedDuring(double seconds) {
        bool changed = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            for (const engine::SpriteRenderer* look : looks_) changed = changed || !(look->color == kOrange);
        }
        return changed;
    }

    static constexpr engine::Color kOrange{1, 0.5f, 0.1f, 1};
    std::vector<engine::SpriteRenderer*> looks_;
    LastBricksBeacon* beacon_ = nullptr;
};

TEST_F(LastBricksBeaconTest, AFewBricksLeftPulseAfterEightSecondsAndKeepTheirPlaceAndSize) {
    Bricks(3);
    EXPECT_FALSE(ChangedDuring(7.9));
    EXPECT_TRUE(ChangedDuring(1.0));
    EXPECT_TRUE(beacon_->Pulsing());
    engine::Object& brick = looks_[0]->GetObject();
    EXPECT_EQ(brick.GetTransform().Position(), (engine::Vec3{0, 20, 0}));
    EXPECT_EQ(brick.GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(brick.GetComponent<engine::BoxCollider2D>()->Size(), (engine::Vec2{0.8f, 0.8f}));
}

TEST_F(LastBricksBeaconTest, ManyBricksLeftOrNoBallInPlayNeverPulse) {
    Bricks(11);
    EXPECT_FALSE(ChangedDuring(12));
    while (level_->colorCellsList.size() > 5) level_->colorCellsList.Remove(*level_->colorCellsList.back());
    player_->gameOn = false;
    EXPECT_FALSE(ChangedDuring(12)) << "waiting for a launch is not hunting";
}

TEST_F(LastBricksBeaconTest, MoreThanAFewBricksPulseOnceTheyAreTheLastTwentiethOfThePicture) {
    Bricks(15);
    beacon_->lastShare = 0.05f;
    level_->destroyedCellsCount = 200;  // 15 of 215 stand: seven in a hundred
    EXPECT_FALSE(ChangedDuring(12));
    level_->destroyedCellsCount = 285;  // 15 of 300: the last twentieth
    EXPECT_FALSE(ChangedDuring(7.9));
    EXPECT_TRUE(ChangedDuring(1.0));
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

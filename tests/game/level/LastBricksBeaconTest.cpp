// The last few bricks of a picture pulse once the player has hunted for them a while; only their
// colour changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/level/LastBricksBeacon.h"
#include "game/play/PlayField.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

class LastBricksBeaconTest : public PlayField {
protected:
    // `count` bricks of one colour, balls in play.
    void Bricks(int count, engine::Color color = kOrange) {
        for (int i = 0; i < count; ++i) {
            engine::Object& brick = Brick({static_cast<float>(i), 20, 0});
            looks_.push_back(&brick.AddComponent<engine::SpriteRenderer>());
            looks_.back()->color = color;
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

float Luminance(engine::Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The play field is dark navy: a pale brick pulsing toward black would sink into it half of every
// pulse, just when it should stand out.
TEST_F(LastBricksBeaconTest, APaleBrickPulsesTowardAWarmBrightColourNotIntoTheDarkField) {
    constexpr engine::Color kBeige{0.93f, 0.85f, 0.7f, 1};
    Bricks(2, kBeige);
    beacon_->lightBrickGlow = {1, 0.76f, 0.16f, 1};
    beacon_->strength = 0.6f;
    Frames(8 * 60);
    float dimmest = 1;
    float furthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        const engine::Color c = looks_[0]->color;
        dimmest = std::min(dimmest, Luminance(c));
        furthest = std::max(furthest, std::abs(c.b - kBeige.b));
    }
    EXPECT_TRUE(beacon_->Pulsing());
    EXPECT_GT(dimmest, 0.75f) << "stays a light brick all through the pulse";
    EXPECT_GT(furthest, 0.25f) << "and turns plainly warmer at its height";
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

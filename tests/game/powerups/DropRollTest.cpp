// The drop roll: star bricks, the limit of ten falling pickups, each difficulty's odds and the
// order its random numbers are drawn in, the multiplier and heart rules, and the pools it takes
// the pickups from.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "game/powerups/DropField.h"
#include "platform/core/Object.h"

namespace _0_Quarrion::Scripts::powerup_tests {
namespace {

using Difficulty = _0_Quarrion::Scripts::LevelDifficulty;

// Answers every draw with `answer` (or the range's top when that is lower) and notes each range.
class RangeRecorder : public engine::RandomSource {
public:
    explicit RangeRecorder(int answer) : answer_(answer) {}
    int Range(int, int maxExclusive) override {
        ranges.push_back(maxExclusive);
        return std::min(answer_, maxExclusive - 1);
    }
    float Range(float minInclusive, float) override { return minInclusive; }

    std::vector<int> ranges;

private:
    int answer_;
};

class DropRoll : public DropField {
public:
    // One brick rolled on `difficulty` with every draw answered by `answer`.
    std::vector<int> RollWith(Difficulty difficulty, int answer) {
        UIManager::levelDifficulty = difficulty;
        auto owned = std::make_unique<RangeRecorder>(answer);
        RangeRecorder& recorder = *owned;
        engine::ScopedRandom scoped(std::move(owned));
        Break();
        return recorder.ranges;
    }
};

TEST_F(DropRoll, PoolsHoldTenOfEachCountedKindAndThreeStarsAllSwitchedOff) {
    MakePools();
    EXPECT_EQ(pickups_->GetTransform().ChildCount(), 63);
    EXPECT_TRUE(Falling().empty());
    for (PowerUp kind : {PowerUp::PlusThree, PowerUp::MultiplyThree, PowerUp::PaddleSizeIncr,
                         PowerUp::EnableBottomCollider, PowerUp::PaddleSizeShrink, PowerUp::Bomb}) {
        EXPECT_EQ(drops_->QueueOf(kind)->size(), 10u) << NameOf(kind);
    }
    EXPECT_EQ(drops_->_starQueue.size(), 3u);
    for (PowerUp kind : {PowerUp::Heart, PowerUp::TNT, PowerUp::DeletePixel}) {
        EXPECT_EQ(drops_->QueueOf(kind), nullptr) << NameOf(kind);
    }
    // Made in rounds of one of each kind: the first six children are one round.
    const std::vector<PowerUp> round = {PowerUp::PlusThree,        PowerUp::MultiplyThree,
                                        PowerUp::PaddleSizeIncr,   PowerUp::EnableBottomCollider,
                                        PowerUp::PaddleSizeShrink, PowerUp::Bomb};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(
            pickups_->GetTransform().GetChild(i)->GetObject().GetComponent<PowerUpType>()->myPowerUpType,
            round[static_cast<size_t>(i)]);
    }
}

TEST_F(DropRoll, EachStartCountsTowardTheKeyAndSaysSo) {
    PowerupBehaviour::CountForSpawningKey = 1;
    MakePools();
    EXPECT_EQ(PowerupBehaviour::CountForSpawningKey, 2);
    EXPECT_TRUE(log_.Sink().Contains(engine::LogLevel::Info, "CountForSpawningKey::2"));
}

TEST_F(DropRoll, RandomNumbersAreDrawnInTheOrderOfEachDifficultysRoll) {
    MakePools();
    struct Case {
        Difficulty difficulty;
        std::vector<int> ranges;
    };
    // Answers of 1 miss every target (all 0 at first), except Easy's plus-three, which compares
    // two targets without a draw and then draws its next one.
    const Case cases[] = {
        {Difficulty::Easy, {50, 50, 500, 500, 500, 50}},
        {Difficulty::Medium, {100, 100, 500, 500, 500, 400, 40}},
        {Difficulty::Hard, {100, 100, 750, 750, 750, 750, 500, 40}},
        {Difficulty::none, {100, 100, 750, 750, 750, 750, 500, 40}},
    };
    for (const Case& c : cases) {
        drops_->_plusthreePowerupCount = 0;
        drops_->_newplusthreePowerupCount = 0;
        EXPECT_EQ(RollWith(c.difficulty, 1), c.ranges) << NameOf(c.difficulty);
    }
}

TEST_F(DropRoll, EveryKindThatCanDropFromOneBrickStartsWhereTheBrickWas) {
    MakePools();
    player_->lifes = 2;
    struct Case {
        Difficulty difficulty;
        std::vector<PowerUp> kinds;  // by value
    };
    const Case cases[] = {
        {Difficulty::Easy,
         {PowerUp::PlusThree, PowerUp::MultiplyThree, PowerUp::PaddleSizeIncr, PowerUp::EnableBottomCollider,
          PowerUp::Heart}},
        {Difficulty::Medium,
         {PowerUp::PlusThree, PowerUp::MultiplyThree, PowerUp::PaddleSizeIncr, PowerUp::EnableBottomCollider,
          PowerUp::Heart, PowerUp::PaddleSizeShrink}},
        {Difficulty::Hard,
         {PowerUp::PlusThree, PowerUp::MultiplyThree, PowerUp::PaddleSizeIncr, PowerUp::EnableBottomCollider,
          PowerUp::Heart, PowerUp::PaddleSizeShrink, PowerUp::Bomb}},
    };
    for (const Case& c : cases) {
        for (engine::Transform* child : pickups_->GetTransform().Children())
            child->GetObject().SetActive(false);
        drops_->heartSpawn = false;
        drops_->multiplierCount = 0;
        drops_->_plusthreePowerupCount = drops_->_newplusthreePowerupCount = 0;
        drops_->_multiplyThreePowerupCount = drops_->_paddleSizeIncrCount =
            drops_->_enableColliderPowerupCount = drops_->_heartPowerupCount = drops_->_bombPowerupCount =
                drops_->_paddleSizeShrinkPowerupCount = 0;
        const int before = drops_->powerUpCount;
        UIManager::levelDifficulty = c.difficulty;
        engine::ScopedRandom allZero(std::make_unique<RangeRecorder>(0));
        engine::Object& brick = Break({7, 12, 0});
        std::vector<PowerUp> falling = Falling();
        std::sort(falling.begin(), falling.end());
        EXPECT_EQ(falling, c.kinds) << NameOf(c.difficulty);
        // The heart is not counted; everything else is.
        EXPECT_EQ(drops_->powerUpCount - before, static_cast<int>(c.kinds.size()) - 1)
            << NameOf(c.difficulty);
        for (engine::Transform* child : pickups_->GetTransform().Children()) {
            if (child->GetObject().ActiveSelf()) {
                EXPECT_EQ(child->Position(), brick.GetTransform().Position());
            }
        }
    }
}

TEST_F(DropRoll, StarBricksDropTheirStarAndNothingElseEvenOverTheLimit) {
    MakePools();
    // Two equal numbers make two stars; 0 never matches, the count being at least 1 at a roll.
    level_->starsSpawnNumList = {4, 2, 4};
    drops_->powerUpCount = 10;
    std::vector<size_t> fallingAfter;
    for (int brick = 1; brick <= 6; ++brick) {
        Break();
        fallingAfter.push_back(Falling().size());
    }
    EXPECT_EQ(fallingAfter, (std::vector<size_t>{0, 1, 1, 2, 2, 2}));
    EXPECT_EQ(Falling(), (std::vector<PowerUp>{PowerUp::star, PowerUp::star}));
    EXPECT_EQ(drops_->powerUpCount, 10);  // stars are not counted
    EXPECT_EQ(script_.IntsLeft(), 0);     // and over the limit nothing else is drawn
    EXPECT_EQ(PickupTally::Of(PowerUp::star).dropped, 2);
}

TEST_F(DropRoll, TenCountedPickupsFallingStopEveryDropButStars) {
    MakePools();
    UIManager::levelDifficulty = Difficulty::Medium;
    drops_->powerUpCount = 10;
    Break();
    EXPECT_TRUE(Falling().empty());
    drops_->powerUpCount = 9;
    // Plus-three hits its target 0; the rest miss.
    for (int answer : {0, 1, 1, 1, 1, 1, 7}) script_.PushInt(answer);
    Break();
    EXPECT_EQ(Falling(), std::vector<PowerUp>{PowerUp::PlusThree});
    EXPECT_EQ(drops_->powerUpCount, 10);
    EXPECT_EQ(drops_->_plusthreePowerupCount, 7);  // every target takes the last draw
    EXPECT_EQ(drops_->_heartPowerupCount, 7);
}

TEST_F(DropRoll, AMultiplierNeedsFewBallsAndFewMultipliersBefore) {
    MakePools();
    struct Case {
        Difficulty difficulty;
        int balls;
        int multipliers;
        bool drops;
    };
    const Case cases[] = {
        {Difficulty::Easy, 149, 2, true},   {Difficulty::Easy, 150, 0, false},
        {Difficulty::Easy, 1, 3, false},    {Difficulty::Medium, 74, 1, true},
        {Difficulty::Medium, 75, 0, false}, {Difficulty::Medium, 1, 2, false},
        {Difficulty::Hard, 49, 1, true},    {Difficulty::Hard, 50, 0, false},
        {Difficulty::Hard, 1, 2, false},
    };
    for (const Case& c : cases) {
        for (engine::Transform* child : pickups_->GetTransform().Children())
            child->GetObject().SetActive(false);
        FillHolder(c.balls);
        UIManager::levelDifficulty = c.difficulty;
        drops_->multiplierCount = c.multipliers;
        drops_->powerUpCount = 0;
        drops_->_newplusthreePowerupCount = 5;  // no plus-three on Easy
        drops_->_multiplyThreePowerupCount = 3;
        const bool easy = c.difficulty == Difficulty::Easy;
        // The multiplier's draw hits its target 3; every other draw misses, and the last one moves
        // every target to 9, which the next case's draws miss as well.
        std::vector<int> answers = easy ? std::vector<int>{3, 1, 1, 1} : std::vector<int>{1, 3, 1, 1, 1};
        if (c.difficulty == Difficulty::Hard) answers.push_back(1);  // the bomb
        if (!easy) answers.push_back(1);                             // the heart
        answers.push_back(9);
        for (int answer : answers) script_.PushInt(answer);
        Break();
        const std::string what = std::string(NameOf(c.difficulty)) + " with " + std::to_string(c.balls) +
                                 " balls and " + std::to_string(c.multipliers) + " multipliers";
        EXPECT_EQ(Falling(), c.drops ? std::vector<PowerUp>{PowerUp::MultiplyThree} : std::vector<PowerUp>{})
            << what;
        EXPECT_EQ(drops_->multiplierCount, c.multipliers + (c.drops ? 1 : 0)) << what;
        EXPECT_EQ(drops_->powerUpCount, c.drops ? 1 : 0) << what;
        EXPECT_EQ(script_.IntsLeft(), 0) << what;
        // Extra balls go again, so the next case counts from one.
        for (int i = 1; i < BallsInPlay(); ++i) {
            engine_.GetScene().Destroy(ballT_->GetTransform().GetChild(i)->GetObject());
        }
        engine_.GetScene().FlushDestroyed();
    }
}

TEST_F(DropRoll, AHeartOnlyWhileALifeIsMissingAndOnlyOncePerLevel) {
    MakePools();
    struct Case {
        int lifes;
        bool droppedBefore;
        bool drops;
    };
    const Case cases[] = {{3, false, false}, {2, false, true}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        for (engine::Transform* child : pickups_->GetTransform().Children())
            child->GetObject().SetActive(false);
        player_->lifes = c.lifes;
        drops_->heartSpawn = c.droppedBefore;
        drops_->_newplusthreePowerupCount = 5;  // no plus-three
        drops_->_heartPowerupCount = 4;
        for (int answer : {1, 1, 1, 4, 9}) script_.PushInt(answer);
        Break();
        EXPECT_EQ(Falling(), c.drops ? std::vector<PowerUp>{PowerUp::Heart} : std::vector<PowerUp>{})
            << c.lifes << " lives";
        EXPECT_EQ(drops_->heartSpawn, c.droppedBefore || c.drops);
        EXPECT_EQ(drops_->powerUpCount, 0);  // hearts are not counted
    }
    // Rolled again in the same level, the heart's target is hit once more, and nothing drops.
    player_->lifes = 1;
    for (int answer : {1, 1, 1, 9, 9}) script_.PushInt(answer);
    Break();
    EXPECT_EQ(PickupTally::Of(PowerUp::Heart).dropped, 2);
}

struct EarlyLevel {
    int classicLevel;
    int specialLevel;
    bool drops;
};

void PrintTo(const EarlyLevel& c, std::ostream* os) {
    *os << "classic level " << c.classicLevel << ", special level " << c.specialLevel;
}

class FirstEasyBrick : public DropField, public ::testing::WithParamInterface<EarlyLevel> {};

TEST_P(FirstEasyBrick, DropsAPlusThreeOnLevelsUpToTen) {
    const EarlyLevel& c = GetParam();
    UIManager::levelDifficulty = Difficulty::Easy;
    ui_->selectedClassicLevelNum = c.classicLevel;
    ui_->selectedSpecialLevelNum = c.specialLevel;
    // A drop draws the next plus-three target before the brick's other five draws; a later level
    // draws it at start-up instead. Either way the same six answers are used up.
    for (int answer : {12, 1, 1, 1, 1, 9}) script_.PushInt(answer);
    MakePools();
    Break();
    EXPECT_EQ(Falling(), c.drops ? std::vector<PowerUp>{PowerUp::PlusThree} : std::vector<PowerUp>{});
    EXPECT_EQ(drops_->_newplusthreePowerupCount, 12);
    EXPECT_EQ(script_.IntsLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstEasyBrick,
                         ::testing::Values(EarlyLevel{10, 0, true}, EarlyLevel{0, 10, true},
                                           EarlyLevel{11, 0, false}, EarlyLevel{0, 11, false}));

}  // namespace
}  // namespace _0_Quarrion::Scripts::powerup_tests

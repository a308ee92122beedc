/*
 * Decides what falls from a brick and supplies it from rings of pickups made in advance. Start
 * fills the rings; GeneratePowerUp serves a due star first, then passes the brick to the roll for
 * the chosen difficulty unless too many pickups are falling. A roll compares stored targets with
 * drawn numbers and then sets new targets for the next brick. Hearts and keys have no ring and are
 * instantiated when needed. The counters raised here are lowered by the code that catches, clears
 * or lands pickups, so both sides must agree on what is counted.
 */
#include "game/powerups/PowerupBehaviour.h"

#include <string>

#include "game/level/LevelGenerator.h"
#include "game/play/PlayerController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using PowerUp = PowerUpType::PowerUp;

constexpr int kPooledPerKind = 10;
constexpr int kStarsPerLevel = 3;
constexpr int kFallingLimit = 9;  // above this many counted pickups falling, bricks drop only stars
constexpr int kKeyEvery = 3;      // starts
constexpr float kKeyScale = 2;
// Level numbers above this start Easy's plus-three roll from a random target.
constexpr int kEarlyLevels = 10;

constexpr int kEasyRange = 50;
constexpr int kEasyMultiplierHolderBelow = 150;
// Compared with <=, so a multiplier can still drop while two are counted, which makes three.
constexpr int kEasyMultiplierLimit = 2;
constexpr int kEasyRareRange = 500;
constexpr int kEasyHeartRange = 500;
constexpr int kDoubledRange = 100;
constexpr int kDoubledMultiplierLimit = 1;
// Targets run from 0 to 39 and so always lie inside the wider ranges drawn against them. The
// narrower range therefore leaves the odds alone: a draw from 100 still hits one time in 100.
constexpr int kDoubledTargetRange = 40;
constexpr int kHeartLivesAtMost = 2;

// The upper bound is excluded: Draw(50) gives 0 to 49. SpawnKey relies on this to use the result
// as an index.
int Draw(int range) {
    return engine::Random::Range(0, range);
}

}  // namespace

void PowerupBehaviour::Describe(engine::ComponentDescriptor<PowerupBehaviour>& d) {
    d.Field("PlusThreePowerup", &PowerupBehaviour::PlusThreePowerup)
        .Field("multiplyThreePowerup", &PowerupBehaviour::multiplyThreePowerup)
        .Field("paddleSizeIncrPowerup", &PowerupBehaviour::paddleSizeIncrPowerup)
        .Field("enableColliderPowerup", &PowerupBehaviour::enableColliderPowerup)
        .Field("starPowerup", &PowerupBehaviour::starPowerup)
        .Field("keyObj", &PowerupBehaviour::keyObj)
        .Field("heart", &PowerupBehaviour::heart)
        .Field("bombPunishment", &PowerupBehaviour::bombPunishment)
        .Field("paddleSizeShrinkPunishment", &PowerupBehaviour::paddleSizeShrinkPunishment)
        .Field("_levelGenerator", &PowerupBehaviour::_levelGenerator)
        .Field("_playercontroller", &PowerupBehaviour::_playercontroller);
}

void PowerupBehaviour::Start() {
    for (Queue* queue :
         {&_plusThreePowerUpQueue, &_multiplierThreePowerUpQueue, &_paddleSizeIncrPowerUpQueue,
          &_enableColliderPowerUpQueue, &_starQueue, &_bombQueue, &_paddleSizeShrinkPowerupQueue}) {
        queue->clear();
    }
    const UIManager* ui = UIManager::instance;
    if (ui && (ui->selectedClassicLevelNum > kEarlyLevels || ui->selectedSpecialLevelNum > kEarlyLevels)) {
        _newplusthreePowerupCount = Draw(kEasyRange);
    } else {
        _newplusthreePowerupCount = 0;
    }
    for (int i = 0; i < kPooledPerKind; ++i) {
        FillPool(_plusThreePowerUpQueue, PlusThreePowerup);
        FillPool(_multiplierThreePowerUpQueue, multiplyThreePowerup);
        FillPool(_paddleSizeIncrPowerUpQueue, paddleSizeIncrPowerup);
        FillPool(_enableColliderPowerUpQueue, enableColliderPowerup);
        FillPool(_paddleSizeShrinkPowerupQueue, paddleSizeShrinkPunishment);
        FillPool(_bombQueue, bombPunishment);
    }
    for (int i = 0; i < kStarsPerLevel; ++i) FillPool(_starQueue, starPowerup);
    CountForSpawningKey += 1;
    engine::Log::Info("CountForSpawningKey::" + std::to_string(CountForSpawningKey));
}

// A missing template leaves its ring empty, and SpawnPowerUp then has nothing to show. Copies hang
// under this object and wait switched off.
void PowerupBehaviour::FillPool(Queue& queue, const engine::TemplateRef& pickup) {
    if (!pickup) return;
    engine::Object& copy = pickup->Instantiate(GetScene(), {0, 0, 0}, 0, &GetTransform());
    copy.SetActive(false);
    queue.push_back(&copy);
}

// Null for Heart, TNT and DeletePixel, which have no ring; a caller that may pass those must test
// the result.
PowerupBehaviour::Queue* PowerupBehaviour::QueueOf(PowerUp kind) {
    switch (kind) {
        case PowerUp::PlusThree:
            return &_plusThreePowerUpQueue;
        case PowerUp::MultiplyThree:
            return &_multiplierThreePowerUpQueue;
        case PowerUp::PaddleSizeIncr:
            return &_paddleSizeIncrPowerUpQueue;
        case PowerUp::EnableBottomCollider:
            return &_enableColliderPowerUpQueue;
        case PowerUp::star:
            return &_starQueue;
        case PowerUp::PaddleSizeShrink:
            return &_paddleSizeShrinkPowerupQueue;
        case PowerUp::Bomb:
            return &_bombQueue;
        default:
            return nullptr;
    }
}

void PowerupBehaviour::GeneratePowerUp(engine::Object& brick) {
    const LevelGenerator* level = _levelGenerator.Get();
    if (!level) return;
    const std::vector<int>& stars = level->starsSpawnNumList;
    // The match is exact and ends the call, so a brick that yields a star yields nothing else.
    // With star numbers 12, 40 and 77, a count of 40 matches the second entry.
    for (size_t i = 0; i < kStarsPerLevel && i < stars.size(); ++i) {
        if (stars[i] != level->destroyedCellsCount) continue;
        // Stars ignore the limit and are not counted.
        SpawnPowerUp(_starQueue, brick);
        PickupTally::Of(PowerUp::star).dropped += 1;
        return;
    }
    // Checked once per brick: at 9 the roll still runs, and since one roll can drop several kinds
    // the count may pass 10.
    if (powerUpCount > kFallingLimit) return;
    // Medium lets a multiplier drop up to 74 balls in the holder, Hard below 50; only Hard drops bombs.
    static constexpr DoubledOdds kMedium{75, 500, 400, false};
    static constexpr DoubledOdds kHard{50, 750, 500, true};
    switch (UIManager::levelDifficulty) {
        case LevelDifficulty::Easy:
            RollEasy(brick);
            break;
        case LevelDifficulty::Medium:
            RollDoubled(brick, kMedium);
            break;
        default:
            RollDoubled(brick, kHard);
            break;
    }
}

// Every draw below happens whatever the other conditions say, in this order, so a seeded run
// repeats its drops exactly.
void PowerupBehaviour::RollEasy(engine::Object& brick) {
    randomCount = kEasyRange;
    // Unlike the other kinds, this compares two stored numbers. The awaited one stays until it is
    // hit: if it is 17, each brick's new target has a one in 50 chance of matching it for the next
    // brick.
    if (_plusthreePowerupCount == _newplusthreePowerupCount) {
        _newplusthreePowerupCount = Draw(kEasyRange);
        Drop(PowerUp::PlusThree, brick);
    }
    // The draw stands first in the condition so that it is used up even when the ball or
    // multiplier limit refuses the drop.
    if (_multiplyThreePowerupCount == Draw(randomCount) && HolderChildCount() < kEasyMultiplierHolderBelow &&
        multiplierCount <= kEasyMultiplierLimit) {
        DropMultiplier(brick);
    }
    if (_paddleSizeIncrCount == Draw(kEasyRareRange)) Drop(PowerUp::PaddleSizeIncr, brick);
    if (_enableColliderPowerupCount == Draw(kEasyRareRange)) Drop(PowerUp::EnableBottomCollider, brick);
    // The comparison is an argument, so its draw is made before DropHeart can refuse.
    DropHeart(_heartPowerupCount == Draw(kEasyHeartRange), brick);
    // One target serves all these kinds and takes effect with the next brick; this brick was
    // judged by the previous one.
    const int target = Draw(kEasyRange);
    _heartPowerupCount = target;
    _plusthreePowerupCount = target;
    _multiplyThreePowerupCount = target;
    _paddleSizeIncrCount = target;
    _enableColliderPowerupCount = target;
}

void PowerupBehaviour::RollDoubled(engine::Object& brick, const DoubledOdds& odds) {
    randomCount = kDoubledRange;
    if (_plusthreePowerupCount == Draw(kDoubledRange)) Drop(PowerUp::PlusThree, brick);
    if (_multiplyThreePowerupCount == Draw(randomCount) && HolderChildCount() < odds.multiplierHolderBelow &&
        multiplierCount <= kDoubledMultiplierLimit) {
        DropMultiplier(brick);
    }
    if (_paddleSizeIncrCount == Draw(odds.rareRange)) Drop(PowerUp::PaddleSizeIncr, brick);
    if (_paddleSizeShrinkPowerupCount == Draw(odds.rareRange)) Drop(PowerUp::PaddleSizeShrink, brick);
    if (_enableColliderPowerupCount == Draw(odds.rareRange)) Drop(PowerUp::EnableBottomCollider, brick);
    // Without bombs the short circuit skips this draw, so Medium and Hard use up different numbers
    // of draws per brick.
    if (odds.bombs && _bombPowerupCount == Draw(odds.rareRange)) Drop(PowerUp::Bomb, brick);
    DropHeart(_heartPowerupCount == Draw(odds.heartRange), brick);
    const int target = Draw(kDoubledTargetRange);
    if (odds.bombs) _bombPowerupCount = target;
    _paddleSizeShrinkPowerupCount = target;
    _heartPowerupCount = target;
    _plusthreePowerupCount = target;
    _multiplyThreePowerupCount = target;
    _paddleSizeIncrCount = target;
    _enableColliderPowerupCount = target;
}

// Only for kinds that have a ring, because QueueOf's result is used unchecked.
void PowerupBehaviour::Drop(PowerUp kind, engine::Object& brick) {
    SpawnPowerUp(*QueueOf(kind), brick);
    powerUpCount += 1;
    PickupTally::Of(kind).dropped += 1;
}

// A multiplier counts twice, towards its own limit here and towards the general one in Drop;
// catching it lowers both.
void PowerupBehaviour::DropMultiplier(engine::Object& brick) {
    multiplierCount += 1;
    Drop(PowerUp::MultiplyThree, brick);
}

void PowerupBehaviour::DropHeart(bool rolled, engine::Object& brick) {
    const PlayerController* player = _playercontroller.Get();
    // At 2 lives a heart may drop, at 3 it may not. Once heartSpawn is set, further hearts are
    // refused. Hearts stay out of powerUpCount, and catching one does not lower it.
    if (!rolled || !player || player->lifes > kHeartLivesAtMost || heartSpawn || !heart) return;
    heart->Instantiate(GetScene(), brick.GetTransform().Position(), 0, &GetTransform());
    heartSpawn = true;
    PickupTally::Of(PowerUp::Heart).dropped += 1;
}

int PowerupBehaviour::HolderChildCount() const {
    const PlayerController* player = _playercontroller.Get();
    // A missing player or ball holder reads as zero balls, which passes the multiplier's ball
    // limit.
    return player && player->ballT ? player->ballT->GetTransform().ChildCount() : 0;
}

// The pickup goes from the front straight to the back, so A, B, C becomes B, C, A. Nothing checks
// whether the front one is still falling; if it is, it moves to the new brick.
void PowerupBehaviour::SpawnPowerUp(Queue& queue, engine::Object& brick) {
    while (!queue.empty()) {
        engine::Ref<engine::Object> next = queue.front();
        queue.pop_front();
        if (!next) continue;  // a destroyed pickup leaves the ring for good
        next->SetActive(true);
        next->GetTransform().SetPosition(brick.GetTransform().Position());
        queue.push_back(next);
        return;
    }
}

void PowerupBehaviour::SpawnKey() {
    if (CountForSpawningKey != kKeyEvery) return;
    // Reset before the checks below, so a start that cannot place its key uses up the turn.
    CountForSpawningKey = 0;
    const LevelGenerator* level = _levelGenerator.Get();
    if (!keyObj || !level || !level->levelParent) return;
    const auto& empty = level->emptyCellsList;
    // A picture without a transparent pixel has nowhere to hide the key.
    if (empty.empty()) return;
    const engine::Object* cell = empty[static_cast<size_t>(Draw(static_cast<int>(empty.size())))].Get();
    if (!cell) return;
    engine::Object& key = keyObj->Instantiate(GetScene(), cell->GetTransform().Position(), 0,
                                              &level->levelParent->GetTransform());
    // Local scale is relative to the level parent, under which the key was just placed.
    key.GetTransform().SetLocalScale({kKeyScale, kKeyScale, kKeyScale});
    PickupTally::keys.dropped += 1;
}

}  // namespace _0_Quarrion::Scripts

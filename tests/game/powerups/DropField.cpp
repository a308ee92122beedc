/*
 * Builds a play field in which broken bricks can drop pickups, and gives tests the means to break
 * bricks and see what falls. The constructor wires the generator, level and player to one pickups
 * node, which must be done before the first frame makes the pools. Breaking a brick feeds the
 * generator, and the query methods read the result back from that node's children.
 */
#include "game/powerups/DropField.h"

#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"

namespace _0_Quarrion::Scripts::powerup_tests {
namespace {

engine::TemplateRef Shipped(const char* name) {
    return {engine::TemplateLibrary::Instance().Get(name)};
}

}  // namespace

DropField::DropField() {
    PickupTally::Reset();
    engine::PhysicsLayers& layers = physics_.Layers();
    for (int other = 0; other < engine::PhysicsLayers::kCount; ++other) {
        // Also switches off the pickup layer against itself, so falling pickups do not collide
        // with one another.
        layers.SetLayerCollision(kPickupLayer, other, other == kPaddleLayer || other == kBottomLayer);
    }
    paddle_->SetLayer(kPaddleLayer);
    engine::Scene& scene = engine_.GetScene();

    bottom_ = &scene.CreateObject("Bottom");
    bottom_->SetTag("Kill");
    bottom_->SetLayer(kBottomLayer);
    bottom_->GetTransform().SetPosition({0, kBottomY, 0});
    bottom_->AddComponent<engine::BoxCollider2D>().SetSize({400, 4});

    pickups_ = &scene.CreateObject("Pickups");
    drops_ = &pickups_->AddComponent<PowerupBehaviour>();
    drops_->PlusThreePowerup = Shipped("PlusThreePowerup");
    drops_->multiplyThreePowerup = Shipped("MultiplyThreePowerup");
    drops_->paddleSizeIncrPowerup = Shipped("PaddleSizeIncrPowerup");
    drops_->enableColliderPowerup = Shipped("EnableColliderPowerup");
    drops_->starPowerup = Shipped("StarPowerup");
    drops_->keyObj = Shipped("Key");
    drops_->heart = Shipped("HeartPowerup");
    drops_->bombPunishment = Shipped("BombPunishment");
    drops_->paddleSizeShrinkPunishment = Shipped("PaddleSizeShrinkPunishment");
    drops_->_levelGenerator = level_;
    drops_->_playercontroller = player_;
    player_->powerupsT = pickups_;
    // No star brick unless a test says so.
    level_->starsSpawnNumList = {0, 0, 0};
}

DropField::~DropField() {
    // The key counter is static and goes up at each generator start, so the value saved when the
    // fixture was built is put back for later tests.
    PowerupBehaviour::CountForSpawningKey = keysBefore_;
    PickupTally::Reset();
}

engine::Object& DropField::Break(engine::Vec3 at) {
    engine::Object& brick = Brick(at);
    brick.SetActive(false);
    // Must come before the roll, which compares this count with the star numbers: the first brick
    // rolls at 1, so the default zeros never match.
    level_->destroyedCellsCount += 1;
    drops_->GeneratePowerUp(brick);
    return brick;
}

std::vector<PowerUp> DropField::Falling() const {
    std::vector<PowerUp> kinds;
    for (engine::Transform* child : pickups_->GetTransform().Children()) {
        const engine::Object& pickup = child->GetObject();
        if (pickup.ActiveSelf()) kinds.push_back(pickup.GetComponent<PowerUpType>()->myPowerUpType);
    }
    return kinds;
}

engine::Object* DropField::FallingOne(PowerUp kind) const {
    for (engine::Transform* child : pickups_->GetTransform().Children()) {
        engine::Object& pickup = child->GetObject();
        // With several of the same kind falling, the first in child order is returned.
        if (pickup.ActiveSelf() && pickup.GetComponent<PowerUpType>()->myPowerUpType == kind) return &pickup;
    }
    return nullptr;
}

// Only adds: a holder already at or above the count is left alone. The added objects are bare
// children with no Ball component, enough for rules that count balls.
void DropField::FillHolder(int count) {
    engine::Scene& scene = engine_.GetScene();
    while (BallsInPlay() < count) scene.CreateObject("Ball", &ballT_->GetTransform());
}

}  // namespace _0_Quarrion::Scripts::powerup_tests

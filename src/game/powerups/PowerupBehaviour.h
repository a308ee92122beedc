#pragma once
// PowerupBehaviour: the drop generator. Every brick a ball breaks rolls here: three bricks of a
// level give a star, the others sometimes drop power-ups by the difficulty's odds. Pickups come
// from pools made once, used as rings. Every third level start also hides a key in a Classic
// level's picture.

#include <deque>

#include "game/powerups/PowerUpType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace engine {
class Object;
}

namespace _0_Quarrion::Scripts {

class LevelGenerator;
class PlayerController;

class PowerupBehaviour : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<PowerupBehaviour>& d);

    using PowerUp = PowerUpType::PowerUp;
    using Queue = std::deque<engine::Ref<engine::Object>>;

    static inline engine::Ref<PowerupBehaviour> instance;
    // Generator start-ups since the last key; lives as long as the application, never saved.
    static inline int CountForSpawningKey = 0;

    engine::TemplateRef PlusThreePowerup;
    engine::TemplateRef multiplyThreePowerup;
    engine::TemplateRef paddleSizeIncrPowerup;
    engine::TemplateRef enableColliderPowerup;
    engine::TemplateRef starPowerup;
    engine::TemplateRef keyObj;
    engine::TemplateRef heart;
    engine::TemplateRef bombPunishment;
    engine::TemplateRef paddleSizeShrinkPunishment;

    // A kind drops when a fresh random number equals its target.
    int _plusthreePowerupCount = 0;
    int _multiplyThreePowerupCount = 0;
    int _paddleSizeIncrCount = 0;
    int _enableColliderPowerupCount = 0;
    int _heartPowerupCount = 0;
    int _bombPowerupCount = 0;
    int _paddleSizeShrinkPowerupCount = 0;
    int _newplusthreePowerupCount = 0;  // Easy's second plus-three target

    Queue _plusThreePowerUpQueue;
    Queue _multiplierThreePowerUpQueue;
    Queue _paddleSizeIncrPowerUpQueue;
    Queue _enableColliderPowerUpQueue;
    Queue _starQueue;
    Queue _bombQueue;
    Queue _paddleSizeShrinkPowerupQueue;

    engine::Ref<LevelGenerator> _levelGenerator;
    bool heartSpawn = false;  // this level's one heart has dropped
    engine::Ref<PlayerController> _playercontroller;
    int powerUpCount = 0;     // counted pickups falling: every kind but stars and hearts
    int multiplierCount = 0;  // multiplier drops against their limit
    int randomCount = 50;     // range of the multiplier roll

    void Awake() override { instance = this; }
    // Makes the pools under this node.
    void Start() override;

    // Called for every brick a ball breaks, after the broken-brick count was raised.
    void GeneratePowerUp(engine::Object& brick);
    // The front pickup of `queue`, switched on at the brick and put back at the end at once.
    static void SpawnPowerUp(Queue& queue, engine::Object& brick);
    // A key in a random transparent cell, on every third start; Classic levels call it.
    void SpawnKey();

    // The pool of `kind`; null for the kinds that have none (heart, TNT, delete pixel).
    Queue* QueueOf(PowerUp kind);

private:
    // The odds of the doubled pictures (Medium and Hard).
    struct DoubledOdds {
        int multiplierHolderBelow;  // a multiplier needs fewer balls than this in the holder
        int rareRange;              // paddle, shield and bomb rolls
        int heartRange;
        bool bombs;
    };

    void FillPool(Queue& queue, const engine::TemplateRef& pickup);
    void RollEasy(engine::Object& brick);
    void RollDoubled(engine::Object& brick, const DoubledOdds& odds);
    // One pooled pickup of `kind` falls from the brick and counts against the limit.
    void Drop(PowerUp kind, engine::Object& brick);
    void DropMultiplier(engine::Object& brick);
    // The level's one heart, while the player has lives to gain.
    void DropHeart(bool rolled, engine::Object& brick);
    int HolderChildCount() const;
};

}  // namespace _0_Quarrion::Scripts

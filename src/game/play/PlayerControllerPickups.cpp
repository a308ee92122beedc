// PlayerController's pickups: a falling pickup caught by the paddle runs its effect at once, and
// a lost life or a won level clears the ones still falling.

#include <stdexcept>
#include <string>

#include "game/play/PlayerController.h"
#include "game/powerups/PowerupBehaviour.h"
#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "shell/SoundPool.h"
#include "shell/Vibration.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using PowerUp = PowerUpType::PowerUp;

constexpr int kCatchBuzzMs = 25;

using Effect = void (PlayerController::*)();

// The effect of a counted kind; throws std::out_of_range for a value outside the table.
Effect EffectOf(PowerUp kind) {
    switch (kind) {
        case PowerUp::PlusThree:
            return &PlayerController::SpawnBalls;
        case PowerUp::MultiplyThree:
            return &PlayerController::BallMultiplier;
        case PowerUp::PaddleSizeIncr:
            return &PlayerController::ScalePaddle;
        case PowerUp::EnableBottomCollider:
            return &PlayerController::ChangeColliderTag;
        case PowerUp::TNT:
            return &PlayerController::SpawnBomb;
        case PowerUp::PaddleSizeShrink:
            return &PlayerController::ShrinkPaddle;
        case PowerUp::Bomb:
            return &PlayerController::CheckLifes;
        case PowerUp::DeletePixel:
            return &PlayerController::DeletePixel;
        default:
            throw std::out_of_range("no power-up kind " + std::to_string(static_cast<int>(kind)));
    }
}

}  // namespace

void PlayerController::OnTriggerEnter(engine::Collider2D& other) {
    engine::Object& pickup = other.GetObject();
    if (!pickup.CompareTag("Powerup")) return;
    const PowerUpType* type = pickup.GetComponent<PowerUpType>();
    if (!type) return;
    if (SoundPool* sounds = SoundPool::instance.Get()) sounds->PlayPowerupSound();
    const PowerUp kind = type->myPowerUpType;
    // Caught pickups stay in their pool's ring; they are only switched off.
    pickup.SetActive(false);
    Vibration::Vibrate(kCatchBuzzMs);
    if (kind == PowerUp::star) {
        levelStarsCount += 1;
        GameEnums::AddStars(1);
        ShowStars();
    } else if (kind == PowerUp::Heart) {
        TintLifeIcon(lifes, false);  // the icon of the life coming back
        lifes += 1;
    } else {
        const Effect effect = EffectOf(kind);
        // Stars and hearts were never counted; a multiplier also frees its place under its limit.
        if (PowerupBehaviour* drops = PowerupBehaviour::instance.Get()) {
            drops->powerUpCount -= 1;
            if (kind == PowerUp::MultiplyThree) drops->multiplierCount -= 1;
        }
        (this->*effect)();
    }
    PickupTally::Of(kind).caught += 1;
}

void PlayerController::ClearPowerups() {
    if (PowerupBehaviour* drops = PowerupBehaviour::instance.Get()) {
        drops->powerUpCount = 0;
        drops->multiplierCount = 0;
    }
    if (!powerupsT) return;
    for (engine::Transform* pickup : powerupsT->GetTransform().Children())
        pickup->GetObject().SetActive(false);
}

}  // namespace _0_Quarrion::Scripts

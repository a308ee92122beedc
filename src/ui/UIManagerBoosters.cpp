// UIManager's in-game boosters: which four the difficulty offers, and buying one with stars. A
// purchase calls the same effect the matching pickup has.

#include <stdexcept>
#include <string>

#include "game/play/PlayerController.h"
#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/BoosterPrice.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Difficulty = LevelDifficulty;

// Hundreds of balls on the doubled grids clear a level too fast when the multiplier is unlimited.
constexpr int kMultipliersHard = 3;
// Easy and none have no limit.
constexpr int kMultipliersMedium = 6;
const engine::Color kSpentTint{0.5f, 0.5f, 0.5f, 1};

// Only switches on; a holder that is not offered stays as the scene set it.
void Offer(engine::Ref<engine::Object>& holder) {
    if (holder) holder->SetActive(true);
}

// The count has to include the purchase being made: on Hard it is reached at 3, on Medium at 6.
bool MultiplierLimitReached(int bought) {
    return (UIManager::levelDifficulty == Difficulty::Hard && bought >= kMultipliersHard) ||
           (UIManager::levelDifficulty == Difficulty::Medium && bought >= kMultipliersMedium);
}

}  // namespace

// Every listed difficulty returns from its case, so the throw is reached only by a value outside
// the enumeration.
void UIManager::ActivatePowerupButtons() {
    switch (levelDifficulty) {
        case Difficulty::Easy:
            Offer(bottomColliderButton);
            Offer(sizeIncrButton);
            return;
        case Difficulty::Medium:
            Offer(bottomColliderButton);
            Offer(deletePixelButton);
            return;
        case Difficulty::Hard:
        case Difficulty::none:
            Offer(tntButton);
            Offer(deletePixelButton);
            return;
    }
    throw std::out_of_range("ActivatePowerupButtons: difficulty " +
                            std::to_string(static_cast<int>(levelDifficulty)));
}

void UIManager::Refuse(engine::Button* button) {
    if (!button) return;
    if (auto* price = button->GetObject().GetComponent<BoosterPrice>()) price->Refuse();
}

// A balance equal to the price is enough. The player check belongs here because Buy dereferences
// the instance without testing it.
bool UIManager::CanAfford(int stars) const {
    return PlayerController::Instance && GameEnums::StarsCount() >= stars;
}

// Call only after CanAfford. The stars are taken first, and a failed spend leaves before the
// effect, so nothing is given unpaid. A null button still buys; only the highlight handling is
// skipped.
void UIManager::Buy(int stars, engine::Button* button, void (PlayerController::*effect)()) {
    PlayerController& player = *PlayerController::Instance;
    if (!GameEnums::SpendStars(stars)) return;
    UpdateInGameStarCount(GameEnums::StarsCount());
    (player.*effect)();
    if (!button) return;
    // Off and on again drops the press highlight; a button switched off for good stays off.
    button->interactable = false;
    if (engine::EventSystem* events = engine::EventSystem::Current()) {
        // Selection is cleared only if this button holds it, so another selected widget keeps its
        // own.
        if (events->CurrentSelected() == &button->GetObject()) events->SetSelected(nullptr);
    }
    button->interactable = true;
}

void UIManager::MultiplierCheck(int stars) {
    if (!CanAfford(stars)) return Refuse(multiplierPowerup.Get());
    // Refused presses have returned already and do not count. On Hard the third paid press brings
    // the count to 3, which greys and disables the button, and Buy below still delivers that third
    // multiplier.
    multiplierClicks += 1;
    if (multiplierPowerup && MultiplierLimitReached(multiplierClicks)) {
        multiplierPowerup->SetEnabled(false);
        if (auto* image = multiplierPowerup->GetObject().GetComponent<engine::Image>())
            image->color = kSpentTint;
    }
    Buy(stars, multiplierPowerup.Get(), &PlayerController::BallMultiplier);
}

void UIManager::PlusThreeCheck(int stars) {
    if (!CanAfford(stars)) return Refuse(plusThreePowerup.Get());
    Buy(stars, plusThreePowerup.Get(), &PlayerController::SpawnBalls);
}

// Goes by the bottom collider, whatever the name suggests: its button is bottomColliderPowerup and
// its effect ChangeColliderTag. Resizing the paddle is PaddleSizeCheck.
void UIManager::PaddleCheck(int stars) {
    if (!CanAfford(stars)) return Refuse(bottomColliderPowerup.Get());
    Buy(stars, bottomColliderPowerup.Get(), &PlayerController::ChangeColliderTag);
}

void UIManager::PaddleSizeCheck(int stars) {
    if (!CanAfford(stars)) return Refuse(scalePaddlePowerup.Get());
    Buy(stars, scalePaddlePowerup.Get(), &PlayerController::ScalePaddle);
}

void UIManager::BombCheck(int stars) {
    if (!CanAfford(stars)) return Refuse(tntPowerup.Get());
    Buy(stars, tntPowerup.Get(), &PlayerController::SpawnBomb);
}

void UIManager::DeletePixelCheck(int stars) {
    if (!CanAfford(stars)) return Refuse(deletePixelPowerup.Get());
    Buy(stars, deletePixelPowerup.Get(), &PlayerController::DeletePixel);
}

}  // namespace _0_Quarrion::Scripts

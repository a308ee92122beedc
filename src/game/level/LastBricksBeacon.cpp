/*
 * Counts the game time spent with few bricks left and, once it is long enough, recolours the
 * remaining bricks every frame. Update reads the bricks and the state of play through the level's
 * and the player's static instances and hands over to Pulse, which blends from colours it saved
 * earlier.
 */
#include "game/level/LastBricksBeacon.h"

#include <cmath>
#include <numbers>

#include "game/level/LevelGenerator.h"
#include "game/play/PlayerController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace _0_Quarrion::Scripts {
namespace {

bool Light(engine::Color c) {
    // Weighs the channels by perceived brightness, ignoring alpha: yellow gives 0.886 and is
    // light, pure green 0.587 and is not.
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b > 0.75f;
}

engine::Color Toward(engine::Color own, engine::Color glow, float amount) {
    return {own.r + (glow.r - own.r) * amount, own.g + (glow.g - own.g) * amount,
            own.b + (glow.b - own.b) * amount, own.a};
}

}  // namespace

void LastBricksBeacon::Describe(engine::ComponentDescriptor<LastBricksBeacon>& d) {
    d.Field("fewBricks", &LastBricksBeacon::fewBricks)
        .Field("lastShare", &LastBricksBeacon::lastShare)
        .Field("afterSeconds", &LastBricksBeacon::afterSeconds)
        .Field("pulseSeconds", &LastBricksBeacon::pulseSeconds)
        .Field("strength", &LastBricksBeacon::strength)
        .Field("darkBrickGlow", &LastBricksBeacon::darkBrickGlow)
        .Field("lightBrickGlow", &LastBricksBeacon::lightBrickGlow);
}

void LastBricksBeacon::Update() {
    const LevelGenerator* level = LevelGenerator::Instance.Get();
    const PlayerController* player = PlayerController::Instance.Get();
    const bool inPlay = level && player && player->gameOn;
    const int left = level ? static_cast<int>(level->colorCellsList.size()) : 0;
    if (!inPlay || left == 0 || (left > fewBricks && !level->AtMostShareStanding(lastShare))) {
        // The wait has to be unbroken: a pause in play starts it again from zero.
        fewFor_ = 0;
        return;
    }
    fewFor_ += engine::Time::DeltaTime();
    if (fewFor_ >= afterSeconds) Pulse();
}

void LastBricksBeacon::Pulse() {
    pulsing_ = true;
    phase_ += engine::Time::DeltaTime() / (pulseSeconds > 0 ? pulseSeconds : 1);
    phase_ -= std::floor(phase_);
    // A raised cosine starts and ends at 0 without a jump. At strength 0.6, phase 0.25 gives 0.3
    // and phase 0.5 the full 0.6.
    const float amount = strength * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * phase_));
    for (const engine::Ref<engine::Object>& brick : LevelGenerator::Instance->colorCellsList) {
        if (!brick) continue;
        auto* look = brick->GetComponent<engine::SpriteRenderer>();
        if (!look) continue;
        // The colour is saved at first sight only; blending from the current, already tinted one
        // would drift toward the glow.
        auto own = picture_.try_emplace(look, look->color).first->second;
        look->color = Toward(own, Light(own) ? lightBrickGlow : darkBrickGlow, amount);
    }
}

}  // namespace _0_Quarrion::Scripts

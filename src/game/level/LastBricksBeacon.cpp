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

// Light bricks pulse toward black, the others toward white.
engine::Color Lit(engine::Color own, float amount) {
    const bool light = 0.299f * own.r + 0.587f * own.g + 0.114f * own.b > 0.75f;
    const float toward = light ? 0.0f : 1.0f;
    return {own.r + (toward - own.r) * amount, own.g + (toward - own.g) * amount,
            own.b + (toward - own.b) * amount, own.a};
}

}  // namespace

void LastBricksBeacon::Describe(engine::ComponentDescriptor<LastBricksBeacon>& d) {
    d.Field("fewBricks", &LastBricksBeacon::fewBricks)
        .Field("lastShare", &LastBricksBeacon::lastShare)
        .Field("afterSeconds", &LastBricksBeacon::afterSeconds)
        .Field("pulseSeconds", &LastBricksBeacon::pulseSeconds)
        .Field("strength", &LastBricksBeacon::strength);
}

void LastBricksBeacon::Update() {
    const LevelGenerator* level = LevelGenerator::Instance.Get();
    const PlayerController* player = PlayerController::Instance.Get();
    const bool inPlay = level && player && player->gameOn;
    const int left = level ? static_cast<int>(level->colorCellsList.size()) : 0;
    if (!inPlay || left == 0 || (left > fewBricks && !level->AtMostShareStanding(lastShare))) {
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
    const float amount = strength * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * phase_));
    for (const engine::Ref<engine::Object>& brick : LevelGenerator::Instance->colorCellsList) {
        if (!brick) continue;
        auto* look = brick->GetComponent<engine::SpriteRenderer>();
        if (!look) continue;
        auto own = picture_.try_emplace(look, look->color).first->second;
        look->color = Lit(own, amount);
    }
}

}  // namespace _0_Quarrion::Scripts

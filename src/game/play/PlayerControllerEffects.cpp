// PlayerController's power-up effects: more balls, a wider or narrower paddle for a while, the
// bottom shield, one brick taken away and the bomb. Pickups and boosters both land here.

#include <algorithm>

#include "game/level/LevelGenerator.h"
#include "game/play/BrickRemoval.h"
#include "game/play/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/RoutineRunner.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Difficulty = LevelDifficulty;

constexpr int kTriplingLimitEasy = 100;
constexpr int kTriplingLimitFaster = 50;  // Medium and Hard: small balls, far more of them per brick
constexpr int kBurstHard = 25;
constexpr int kBurstMedium = 40;
constexpr int kBurstEasy = 60;
constexpr std::chrono::milliseconds kBallEvery{50};
constexpr int kMaxBallsInPlay = 1000;
constexpr float kPaddleStep = 0.5f;
constexpr std::chrono::milliseconds kPaddleEffect{5000};
// How long the shield stays up: ChangeTag counts it in game time; RechangeTag, which nothing calls,
// in real time.
constexpr std::chrono::seconds kShieldTime{5};
const engine::Vec3 kAbovePaddle{0, 5, 0};

bool FasterDifficulty() {
    return UIManager::levelDifficulty == Difficulty::Medium || UIManager::levelDifficulty == Difficulty::Hard;
}

int BurstSize() {
    switch (UIManager::levelDifficulty) {
        case Difficulty::Hard:
            return kBurstHard;
        case Difficulty::Medium:
            return kBurstMedium;
        default:
            return kBurstEasy;
    }
}

void ShowShield(engine::Object& bottom, bool on) {
    if (auto* line = bottom.GetComponent<engine::SpriteRenderer>()) line->SetEnabled(on);
    bottom.SetTag(on ? "Untagged" : "Kill");
}

}  // namespace

void PlayerController::BallMultiplier() {
    MultiplyBalls();
}

engine::Task PlayerController::MultiplyBalls() {
    // A reload mid-burst destroys this controller and its pool: the rest of the burst goes with it.
    co_await engine::BindLifetime(*this);
    if (!ballT) co_return;
    count = ballT->GetTransform().ChildCount();
    maxval = FasterDifficulty() ? kTriplingLimitFaster : kTriplingLimitEasy;
    const bool tripling = count < maxval && gameOn;
    if (!tripling) count = BurstSize();
    // `count` is read afresh every pass: a multiplier caught meanwhile moves this one's bound too.
    for (int i = 0; i < count; ++i) {
        if (!ballT || i >= ballT->GetTransform().ChildCount()) co_return;
        if (tripling) {
            for (int twice = 0; twice < 2; ++twice) {
                _angle = static_cast<float>(engine::Random::Range(-45, 45));
                PlacePoolBall(ballT->GetTransform().GetChild(i)->Position(), _angle);
            }
        } else {
            PlacePoolBall(ballT->GetTransform().GetChild(i)->Position(), ang.empty() ? 0 : ang[0]);
        }
        co_await engine::Delay(kBallEvery);
    }
}

void PlayerController::SpawnBalls() {
    if (!ballT || ballT->GetTransform().ChildCount() + 3 > kMaxBallsInPlay) return;
    const engine::Vec3 at = GetTransform().Position() + kAbovePaddle;
    for (int i = 0; i < 3; ++i) PlacePoolBall(at, engine::Random::Range(-45.0f, 45.0f));
}

void PlayerController::ScalePaddle() {
    ChangePaddleWidth(kPaddleStep);
    ResizePaddle();
}

engine::Task PlayerController::ResizePaddle() {
    return RevertPaddleWidth(-kPaddleStep);
}

void PlayerController::ShrinkPaddle() {
    ChangePaddleWidth(-kPaddleStep);
    ResizeBackPaddle();
}

engine::Task PlayerController::ResizeBackPaddle() {
    return RevertPaddleWidth(kPaddleStep);
}

engine::Task PlayerController::RevertPaddleWidth(float change) {
    co_await engine::BindLifetime(*this);
    // Game over and the win cancel the revert: the paddle keeps its width until the reload.
    co_await engine::Delay(kPaddleEffect, EffectsToken());
    ChangePaddleWidth(change);
}

void PlayerController::ChangePaddleWidth(float change) {
    // Each effect undoes exactly its own step, so the floor applies to what is shown only: the
    // paddle still returns to its scene width once every pending effect has ended.
    _paddleScaleX += change;
    engine::Vec3 scale = GetTransform().LocalScale();
    scale.x = std::max(_paddleScaleX, minPaddleScale);
    GetTransform().SetLocalScale(scale);
    KeepBallHolderUnscaled();
}

void PlayerController::KeepBallHolderUnscaled() {
    if (!ballT) return;
    engine::Transform& holder = ballT->GetTransform();
    const engine::Transform* parent = holder.Parent();
    const engine::Vec3 parentScale = parent ? parent->LossyScale() : engine::Vec3{1, 1, 1};
    engine::Vec3 scale = holder.LocalScale();
    scale.x = parentScale.x != 0 ? 1 / parentScale.x : 1;
    scale.y = parentScale.y != 0 ? 1 / parentScale.y : 1;
    holder.SetLocalScale(scale);
}

engine::CancellationToken PlayerController::EffectsToken() const {
    return _cancellationTokenSource ? _cancellationTokenSource->Token() : engine::CancellationToken{};
}

void PlayerController::ChangeColliderTag() {
    if (!bottomCollider) return;
    ShowShield(*bottomCollider, true);
    if (engine::Engine* engine = GetScene().GetEngine()) engine->Routines().Start(*this, ChangeTag());
}

// Game time, so a paused game keeps its shield; the first shield to run out ends it for all.
engine::Routine PlayerController::ChangeTag() {
    co_await engine::WaitForSeconds{engine::GameDuration(kShieldTime)};
    if (bottomCollider) ShowShield(*bottomCollider, false);
}

engine::Task PlayerController::RechangeTag() {
    co_await engine::BindLifetime(*this);
    co_await engine::Delay(kShieldTime, EffectsToken());
    if (bottomCollider) ShowShield(*bottomCollider, false);
}

void PlayerController::DeletePixel() {
    LevelGenerator* level = LevelGenerator::Instance.Get();
    if (!level || level->colorCellsList.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(level->colorCellsList.size()));
    engine::Ref<engine::Object> brick = level->colorCellsList[pick];
    if (!brick || !RemoveBrick(*brick)) return;
    if (SoundPool::instance) SoundPool::instance->DisableAllBallSounds();
    level->ShowLevelComplete();
}

void PlayerController::SpawnBomb() {
    if (!bomb) return;
    engine::Object& copy = bomb->Instantiate(GetScene(), GetTransform().Position() + kAbovePaddle, 0);
    copy.SetActive(true);
}

}  // namespace _0_Quarrion::Scripts

#include "game/play/Ball.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/level/LevelGenerator.h"
#include "game/play/BrickRemoval.h"
#include "game/play/LastBricksGuide.h"
#include "game/play/PlayerController.h"
#include "game/powerups/PowerupBehaviour.h"
#include "game/state/GameEnums.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

// Leaving a surface closer than this to straight out counts as an endless straight bounce.
constexpr float kStraightBounceDegrees = 5;
constexpr float kRadToDeg = 57.29577951308232f;
// Play hands out keys up to this many; the chest page spends them after the level.
constexpr int kKeysCollectedAtMost = 4;
constexpr int kRestingStepsBeforeRelaunch = 25;  // half a second of physics steps

bool IsZero(engine::Vec2 v) {
    return v.SqrLength() < 1e-10f;
}

// The angle of that cosine in degrees, 0 to 180.
float UnsignedDegrees(double cosine) {
    return static_cast<float>(std::acos(cosine)) * kRadToDeg;
}

}  // namespace

void Ball::Describe(engine::ComponentDescriptor<Ball>& d) {
    d.Field("speed", &Ball::speed)
        .Field("ballSprites", &Ball::ballSprites)
        .Method("FireBall", &Ball::FireBall)
        .Method("SetRandomTrajectory", &Ball::SetRandomTrajectory);
}

engine::Vec2 Ball::Normalize(engine::Vec2 v) {
    const float length = v.Length();
    return length > 0.00001f ? v / length : engine::Vec2{};
}

std::optional<double> Ball::Cosine(engine::Vec2 from, engine::Vec2 to) {
    const double lengths = static_cast<double>(from.Length()) * to.Length();
    if (lengths < 1e-15) return std::nullopt;
    return std::clamp(engine::Vec2::Dot(from, to) / lengths, -1.0, 1.0);
}

float Ball::SignedAngle(engine::Vec2 from, engine::Vec2 to) {
    const std::optional<double> cosine = Cosine(from, to);
    if (!cosine) return 0;
    const float unsignedAngle = UnsignedDegrees(*cosine);
    return from.x * to.y - from.y * to.x >= 0 ? unsignedAngle : -unsignedAngle;
}

bool Ball::FartherThanStraight(engine::Vec2 from, engine::Vec2 to) {
    const std::optional<double> cosine = Cosine(from, to);
    if (!cosine) return false;
    // The cosine at which UnsignedDegrees stops exceeding the limit, found once by halving with
    // UnsignedDegrees itself; cosines clearly to one side of it have their answer at once, and
    // those within a hair of it are measured as before.
    static const double turn = [] {
        double exceeds = -1;
        double within = 1;
        while (true) {
            const double middle = exceeds + (within - exceeds) / 2;
            if (middle <= exceeds || middle >= within) break;
            (UnsignedDegrees(middle) > kStraightBounceDegrees ? exceeds : within) = middle;
        }
        return exceeds;
    }();
    constexpr double kHair = 1e-9;
    if (*cosine < turn - kHair) return true;
    if (*cosine > turn + kHair) return false;
    return UnsignedDegrees(*cosine) > kStraightBounceDegrees;
}

void Ball::Awake() {
    rigidbody = GetObject().GetComponent<engine::Rigidbody2D>();
    soundPool = SoundPool::instance;
    const int selected = engine::Prefs::Active().GetInt("SelectedBall", 0);
    auto* renderer = GetObject().GetComponent<engine::SpriteRenderer>();
    if (renderer && selected >= 0 && selected < static_cast<int>(ballSprites.size())) {
        renderer->sprite = ballSprites[selected];
    }
    // A thousand pool balls wake at once: ask the paddle for its holder before searching the scene.
    if (PlayerController::Instance && PlayerController::Instance->ballT) {
        ballT = PlayerController::Instance->ballT;
    } else {
        ballT = GetScene().FindWithTag("BallTransform");
    }
}

int Ball::HolderChildCount() const {
    return ballT ? ballT->GetTransform().ChildCount() : 0;
}

void Ball::Start() {
    if (HolderChildCount() < 2) {
        FireBall();
    } else {
        SetRandomTrajectory();
    }
}

void Ball::FireBall() {
    // From here on the ball flies on its own instead of riding with the paddle.
    if (ballT) ballT->GetTransform().SetParent(nullptr);
    if (!rigidbody) return;
    rigidbody->SetVelocity({0, 0});
    rigidbody->AddForce({0, speed});
}

void Ball::SetRandomTrajectory() {
    const float a = engine::Random::Range(-2.0f, 2.0f);
    const float b = engine::Random::Range(1.0f, 4.0f);
    if (rigidbody) rigidbody->SetVelocity(Normalize({a, b}) * speed);
}

void Ball::FixedUpdate() {
    if (!rigidbody) return;
    engine::Vec2 velocity = Normalize(rigidbody->Velocity()) * speed;
    if (LastBricksGuide::Instance && !IsZero(velocity)) {
        const engine::Vec3 at = GetTransform().Position();
        velocity = LastBricksGuide::Instance->Steer({at.x, at.y}, velocity, bouncesWithoutBrick_,
                                                    engine::Time::FixedDeltaTime());
    }
    rigidbody->SetVelocity(velocity);
    restingSteps_ = IsZero(velocity) ? restingSteps_ + 1 : 0;
    if (restingSteps_ == 0) return;
    // A stalled ball among others would hang in the air for good: it goes back to the pool.
    if (HolderChildCount() >= 2) {
        Park();
        return;
    }
    // A lone ball wedged to a stop in a notch of the picture would leave the level with nothing
    // moving and no way on: after a while at rest it sets off again on a fresh upward path.
    if (restingSteps_ >= kRestingStepsBeforeRelaunch) {
        restingSteps_ = 0;
        SetRandomTrajectory();
    }
}

void Ball::Park() {
    bouncesWithoutBrick_ = 0;
    if (PlayerController::Instance) {
        PlayerController::Instance->ParkBall(GetObject());
    } else {
        GetObject().SetActive(false);
    }
}

void Ball::OnCollisionEnter(const engine::Collision2D& collision) {
    if (!collision.object || !rigidbody) return;
    PlayHitSound();
    engine::Object& other = *collision.object;
    if (other.CompareTag("Paddle")) {
        BounceOffPaddle(collision);
    } else {
        BreakStraightBounce(collision.Normal());
    }
    bouncesWithoutBrick_ = other.CompareTag("Cell") ? 0 : bouncesWithoutBrick_ + 1;
    if (other.CompareTag("Cell")) {
        BreakCell(other);
    } else if (other.CompareTag("Kill")) {
        Park();
    }
}

void Ball::OnCollisionExit(const engine::Collision2D&) {
    SoundPool::enabledSound = false;
}

void Ball::OnTriggerEnter(engine::Collider2D& other) {
    engine::Object& key = other.GetObject();
    if (!key.CompareTag("Key")) return;
    // Off at once: another ball flying through it in the same step finds nothing to collect.
    key.SetActive(false);
    GetScene().Destroy(key);
    PickupTally::keys.caught += 1;
    if (GameEnums::KeysCount() >= kKeysCollectedAtMost) return;
    GameEnums::AddKeys(1);
    if (UIManager::instance) UIManager::instance->UpdateKeysUI();
    engine::Log::Info("Total KeysCount::" + std::to_string(GameEnums::KeysCount()));
}

void Ball::PlayHitSound() const {
    // One hit sound at a time for all balls, however many touch something at once.
    if (SoundPool::enabledSound || GameEnums::Sound() != 1 || !soundPool) return;
    soundPool->PlayCollisionSound(PlayerController::Instance ? PlayerController::Instance->totalBallsCount
                                                             : 0);
    SoundPool::enabledSound = true;
}

void Ball::BounceOffPaddle(const engine::Collision2D& collision) {
    const float offset = GetTransform().Position().x - collision.object->GetTransform().Position().x;
    const float halfWidth = collision.collider ? collision.collider->Bounds().Extents().x : 0;
    const float k = halfWidth > 0 ? offset / halfWidth : 0;
    // Only the half matters: the ball leaves upward, tilted to the side it struck.
    const float a = k > 0 ? engine::Random::Range(0.0f, 2.0f) : engine::Random::Range(-2.0f, 0.0f);
    const float b = engine::Random::Range(2.0f, 4.0f);
    rigidbody->SetVelocity(Normalize({a, b}) * speed);
}

void Ball::BreakStraightBounce(engine::Vec2 normal) {
    if (FartherThanStraight(rigidbody->Velocity(), normal)) return;
    // The field is centred on the origin, so the reflected position points away from the wall and
    // sideways by how far the ball is off centre.
    const engine::Vec3 at = GetTransform().Position();
    const engine::Vec2 p{at.x, at.y};
    engine::Vec2 reflected = p - normal * (2 * engine::Vec2::Dot(p, normal));
    // That holds for the walls around the field. Under a steel brick below the middle, or on one
    // above it, the reflected position points back into the brick: the ball would strike it again
    // every step and hover there for good. Such a path is mirrored out of the surface.
    const float into = engine::Vec2::Dot(reflected, normal);
    if (into < 0) reflected = reflected - normal * (2 * into);
    rigidbody->SetVelocity(Normalize(reflected) * speed);
}

void Ball::BreakCell(engine::Object& cell) {
    const bool last = RemoveBrick(cell);
    // The drop roll reads the broken-brick count this brick has just raised; a win clears the
    // pickups, so the roll comes first.
    if (PowerupBehaviour::instance && LevelGenerator::Instance)
        PowerupBehaviour::instance->GeneratePowerUp(cell);
    if (last) LevelGenerator::Instance->ShowLevelComplete();
}

}  // namespace _0_Quarrion::Scripts

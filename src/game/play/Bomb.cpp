/*
 * Steers a bomb and sets off its blast. Start gives it a random upward velocity, and FixedUpdate
 * scales it back to `speed` every physics step, so a bounce changes its direction but not its
 * pace. OnCollisionEnter redirects near-straight bounces, then calls Explode for an object tagged
 * "Cell", which hands the bricks in range to RemoveBricks as one batch.
 */
#include "game/play/Bomb.h"

#include <vector>

#include "game/level/Cell.h"
#include "game/level/LevelGenerator.h"
#include "game/play/Ball.h"
#include "game/play/BrickRemoval.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/Random.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr float kBlastRadius = 10;
// Leaving a surface closer than this to straight out would bounce the bomb to and fro for good.
constexpr float kStraightBounceDegrees = 10;

}  // namespace

void Bomb::Describe(engine::ComponentDescriptor<Bomb>& d) {
    d.Field("speed", &Bomb::speed).Method("SetRandomTrajectory", &Bomb::SetRandomTrajectory);
}

void Bomb::Awake() {
    rigidbody = GetObject().GetComponent<engine::Rigidbody2D>();
}

void Bomb::Start() {
    SetRandomTrajectory();
}

// `b` is at least 1, so the vector is never zero and points upward; the flattest draw, (2, 1),
// becomes about (8.9, 4.5) at speed 10.
void Bomb::SetRandomTrajectory() {
    const float a = engine::Random::Range(-2.0f, 2.0f);
    const float b = engine::Random::Range(1.0f, 4.0f);
    if (rigidbody) rigidbody->SetVelocity(Ball::Normalize({a, b}) * speed);
}

void Bomb::FixedUpdate() {
    if (rigidbody) rigidbody->SetVelocity(Ball::Normalize(rigidbody->Velocity()) * speed);
}

void Bomb::OnCollisionEnter(const engine::Collision2D& collision) {
    // Two bricks struck in one step: the first blast already took the bomb away.
    if (!collision.object || GetObject().DestroyRequested()) return;
    engine::Object& other = *collision.object;
    // The paddle is exempt, so a straight path off it is kept. Elsewhere, 6 degrees from the
    // normal draws a new path and 25 does not.
    if (!other.CompareTag("Paddle") && rigidbody) {
        const float angle = Ball::SignedAngle(rigidbody->Velocity(), collision.Normal());
        if (angle >= -kStraightBounceDegrees && angle <= kStraightBounceDegrees) SetRandomTrajectory();
    }
    if (other.CompareTag("Cell")) Explode();
}

void Bomb::Explode() {
    if (engine::PhysicsWorld* world = engine::PhysicsWorld::Current()) {
        const engine::Vec3 at = GetTransform().Position();
        const auto bricks =
            world->OverlapCircleAll({at.x, at.y}, kBlastRadius, engine::PhysicsLayers::MaskOf(Cell::Layer()));
        std::vector<engine::Object*> struck;
        for (engine::Collider2D* brick : bricks) struck.push_back(&brick->GetObject());
        if (RemoveBricks(struck) && LevelGenerator::Instance) LevelGenerator::Instance->ShowLevelComplete();
    }
    // Outside the world check, so the bomb goes even when there is no physics world.
    GetScene().Destroy(GetObject());
}

}  // namespace _0_Quarrion::Scripts

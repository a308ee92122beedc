/*
 * Turns a ball's contact with this object into a delayed PlayerController::CheckBalls call; the
 * string given to Invoke has to match the name registered in Describe.
 */
#include "game/play/CheckCollider.h"

#include "game/play/PlayerController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision2D.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr engine::GameDuration kCheckDelay = engine::GameSeconds(0.2);

}  // namespace

void CheckCollider::Describe(engine::ComponentDescriptor<CheckCollider>& d) {
    d.Method("Check", &CheckCollider::Check);
}

void CheckCollider::OnCollisionEnter(const engine::Collision2D& collision) {
    if (collision.object && collision.object->CompareTag("Ball")) Invoke("Check", kCheckDelay);
}

void CheckCollider::Check() {
    // The paddle may be gone by the time the delay has run out.
    if (PlayerController::Instance) PlayerController::Instance->CheckBalls();
}

}  // namespace _0_Quarrion::Scripts

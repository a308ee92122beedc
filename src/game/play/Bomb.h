#pragma once
// Bomb: the projectile of the TNT pickup and booster. It flies at a constant speed, bounces off
// the walls, the paddle and steel bricks, and on the first breakable brick it touches breaks every
// breakable brick within its blast radius, then is gone.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

namespace _0_Quarrion::Scripts {

class Bomb : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<Bomb>& d);

    engine::Ref<engine::Rigidbody2D> rigidbody;
    float speed = 10;  // world units per second

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;

    // Always upward, at most about 63 degrees off the vertical.
    void SetRandomTrajectory();
    // Breaks every breakable brick within the blast radius of the bomb's position, then destroys it.
    void Explode();
};

}  // namespace _0_Quarrion::Scripts

#pragma once
// CheckCollider: the bottom wall's watcher. A ball that reaches the wall is parked at once; a
// moment later this asks the paddle whether any ball is left in play.

#include "platform/core/Component.h"

namespace _0_Quarrion::Scripts {

class CheckCollider : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<CheckCollider>& d);

    // Every ball that hits schedules its own check 0.2 s of game time later.
    void OnCollisionEnter(const engine::Collision2D& collision) override;
    void Check();
};

}  // namespace _0_Quarrion::Scripts

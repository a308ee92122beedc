#pragma once
// Cell: one brick of the level grid. It has no behaviour of its own; it points at the brick's
// sprite renderer and collider so the level builder and ball play can hide, tint and switch it
// without searching. Both references are set in the brick templates (assets/templates/Cell_N.json).
// Breakable bricks also sit on the physics layer the scene names "Cell", which the bomb's blast asks for.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class Cell : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<Cell>& d);

    static constexpr const char* kLayerName = "Cell";

    // The layer the current physics world names "Cell"; -1, logged as an error, when none is.
    static int Layer();

    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::BoxCollider2D> collider;
};

}  // namespace _0_Quarrion::Scripts

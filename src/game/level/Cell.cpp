/*
 * Names the brick's two references for the engine and looks up the physics layer that breakable
 * bricks are moved to.
 */
#include "game/level/Cell.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace _0_Quarrion::Scripts {

void Cell::Describe(engine::ComponentDescriptor<Cell>& d) {
    d.Field("_renderer", &Cell::_renderer).Field("collider", &Cell::collider);
}

int Cell::Layer() {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    // A missing physics world and an unknown layer name both end as -1 and log the same error.
    const int layer = world ? world->Layers().NameToLayer(kLayerName) : -1;
    if (layer < 0)
        engine::Log::Error(
            "level: no physics layer is named \"Cell\"; bricks stay on their template's layer");
    return layer;
}

}  // namespace _0_Quarrion::Scripts

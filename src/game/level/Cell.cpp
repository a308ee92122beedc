#include "game/level/Cell.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace _0_Quarrion::Scripts {
namespace {

const bool kRegistered = engine::RegisterComponent<Cell>(
    "Cell", [](auto& d) { d.Field("_renderer", &Cell::_renderer).Field("collider", &Cell::collider); });

}  // namespace
}  // namespace _0_Quarrion::Scripts

#pragma once
// The area and ray queries behind PhysicsWorld's OverlapCircleAll, OverlapPoint and Raycast, run
// against Box2D's broad phase and then tested against the exact shapes, and against the grid
// solver's boxes that Box2D has no copy of. The world must be up to
// date and not stepping. Internal to the physics module.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/GridCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

std::vector<Collider2D*> QueryCircle(const b2World& world, Vec2 centre, float radius, uint32_t layerMask);
Collider2D* QueryPoint(const b2World& world, Vec2 point, uint32_t layerMask);
RaycastHit2D QueryRay(const b2World& world, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);

// The same against the static boxes only the grid holds (those with no copy in Box2D): the ones
// the circle touches are added to `found` (the first one only, with `firstOnly`).
void QueryGridCircle(const GridCollider& grid, Vec2 centre, float radius, uint32_t layerMask, bool firstOnly,
                     std::vector<Collider2D*>& found);
// As Box2D's ray cast does, a box the ray starts inside is not hit.
RaycastHit2D QueryGridRay(const GridCollider& grid, Vec2 origin, Vec2 direction, float distance,
                          uint32_t layerMask);

}  // namespace engine

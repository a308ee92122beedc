#pragma once
// The area and ray queries behind PhysicsWorld's OverlapCircleAll, OverlapPoint and Raycast, run
// against Box2D's broad phase and then tested against the exact shapes. The world must be up to
// date and not stepping. Internal to the physics module.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

std::vector<Collider2D*> QueryCircle(const b2World& world, Vec2 centre, float radius, uint32_t layerMask);
Collider2D* QueryPoint(const b2World& world, Vec2 point, uint32_t layerMask);
RaycastHit2D QueryRay(const b2World& world, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);

}  // namespace engine

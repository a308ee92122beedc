#pragma once
// Collision2D: what OnCollisionEnter and OnCollisionExit receive. The physics world builds one per
// receiving object after each step; it points at live objects and is valid only during the hook.

#include <array>

#include "platform/core/Vector.h"

namespace engine {

class Object;
class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;   // world units
    Vec2 normal;  // unit length, away from the struck surface toward the receiver
};

struct Collision2D {
    Object* object = nullptr;           // the other object
    Collider2D* collider = nullptr;     // the other collider
    Rigidbody2D* rigidbody = nullptr;   // the other collider's body; null for a static collider
    Collider2D* ownCollider = nullptr;  // the receiver's collider that was touched

    // Box2D reports at most two points per touching pair. A ball falling onto the paddle gets
    // normal (0, 1); the paddle, receiving the same contact, gets (0, -1). In OnCollisionExit
    // the count is 0 once the shapes have parted.
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    // The receiver's velocity minus the other's, in units/s, as the contact began (before the
    // bounce). The receiver's own velocity after the bounce is its Rigidbody2D::Velocity().
    Vec2 relativeVelocity;

    // The first contact's normal, or the zero vector when there is no contact point.
    Vec2 Normal() const { return contactCount > 0 ? contacts[0].normal : Vec2{}; }
};

}  // namespace engine

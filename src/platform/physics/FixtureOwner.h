#pragma once
// The link from a Box2D fixture back to the collider that made it: the fixture's user data holds
// the Collider2D pointer. Internal to the physics module.

#include <box2d/b2_fixture.h>

namespace engine {

class Collider2D;

inline Collider2D* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

}  // namespace engine

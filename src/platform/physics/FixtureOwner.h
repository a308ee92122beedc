#pragma once
// What a Box2D fixture carries for us: its user data points back at the collider that made it,
// and, because our contact filter replaces Box2D's bit test, its categoryBits hold the object's
// physics layer (0..31), so filtering a new pair touches nothing outside the two fixtures.
// Internal to the physics module.

#include <box2d/b2_fixture.h>

namespace engine {

class Collider2D;

inline Collider2D* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

inline int LayerOf(const b2Fixture& fixture) {
    return fixture.GetFilterData().categoryBits;
}

inline b2Filter LayerFilter(int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(layer);
    return filter;
}

}  // namespace engine

#pragma once
// What a Box2D fixture carries for us: its user data points back at the collider that made it,
// and, because our contact filter replaces Box2D's bit test, its categoryBits hold the object's
// physics layer (0..31), so filtering a new pair touches nothing outside the two fixtures. Static
// shapes are the exception: looking at 10,000 resting bricks' layers every step would cost more
// than the step itself, so theirs is read from the object whenever a pair forms.
// Internal to the physics module.

#include <box2d/b2_fixture.h>

#include "platform/physics/Collider2D.h"

namespace engine {

inline Collider2D* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

inline constexpr uint16 kLayerReadLive = 0xFFFF;

inline int LayerOf(b2Fixture& fixture) {
    uint16 bits = fixture.GetFilterData().categoryBits;
    return bits == kLayerReadLive ? ColliderOf(fixture)->Layer() : bits;
}

inline b2Filter LayerFilter(int layer) {
    b2Filter filter;
    filter.categoryBits = static_cast<uint16>(layer);
    return filter;
}

}  // namespace engine

#pragma once
// Bounds2D: an axis-aligned box in world units, what Collider2D::Bounds reports (the paddle's
// half width, for instance, is Bounds().Extents().x).

#include "platform/core/Vector.h"

namespace engine {

struct Bounds2D {
    Vec2 min;
    Vec2 max;

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    Vec2 Extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace engine

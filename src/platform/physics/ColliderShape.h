#pragma once
// ColliderShape: a circle or an oriented box in world units, the geometry behind a collider. The
// colliders describe themselves with it, the world turns it into Box2D shapes, and the area
// queries test it exactly (not just its bounding box).

#include "platform/core/Vector.h"
#include "platform/physics/Bounds2D.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Circle, Box };

    Kind kind = Kind::Circle;
    Vec2 centre;
    float radius = 0.0f;        // circles
    Vec2 halfExtents;           // boxes
    float angleDegrees = 0.0f;  // boxes, counter-clockwise

    static ColliderShape Circle(Vec2 centre, float radius);
    static ColliderShape Box(Vec2 centre, Vec2 halfExtents, float angleDegrees = 0.0f);

    // This shape carried by a frame that sits at `position`, turned by `degrees`.
    ColliderShape Placed(Vec2 position, float degrees) const;
    Bounds2D Bounds() const;
    // True when the shape touches or reaches into the circle (touching counts).
    bool OverlapsCircle(Vec2 circleCentre, float circleRadius) const;
    bool Contains(Vec2 point) const { return OverlapsCircle(point, 0.0f); }
    // Every number finite, sizes not negative and everything within reach of the play area
    // (a million units), so Box2D never sees garbage.
    bool IsUsable() const;
};

}  // namespace engine

/*
 * Builds circles and oriented boxes, carries them from one frame to another, and works out their
 * bounds and their overlap with a circle. Placed returns a changed copy, so a local shape can be
 * placed again and again. Only IsUsable checks the numbers; the other methods take them as they
 * come.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kMaxCoordinate = 1.0e6f;

// Positive degrees turn counter-clockwise about the origin: (1, 0) turned by 90 becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Most shapes are never turned: the same numbers without the trigonometry.
    float cs = degrees == 0.0f ? 1.0f : std::cos(radians);
    float sn = degrees == 0.0f ? 0.0f : std::sin(radians);
    return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

bool Reasonable(float value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

}  // namespace

ColliderShape ColliderShape::Circle(Vec2 centre, float radius) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.centre = centre;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Box(Vec2 centre, Vec2 halfExtents, float angleDegrees) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.centre = centre;
    s.halfExtents = halfExtents;
    s.angleDegrees = angleDegrees;
    return s;
}

ColliderShape ColliderShape::Placed(Vec2 position, float degrees) const {
    ColliderShape s = *this;
    // The centre swings about the frame's origin before the move: (2, 0) in a frame at (5, 5)
    // turned by 90 degrees lands at (5, 7).
    s.centre = position + Rotate(centre, degrees);
    s.angleDegrees = angleDegrees + degrees;
    return s;
}

Bounds2D ColliderShape::Bounds() const {
    Vec2 reach{radius, radius};
    if (kind == Kind::Box) {
        float radians = angleDegrees * std::numbers::pi_v<float> / 180.0f;
        float cs = angleDegrees == 0.0f ? 1.0f : std::fabs(std::cos(radians));
        float sn = angleDegrees == 0.0f ? 0.0f : std::fabs(std::sin(radians));
        // Each axis sums what both half sizes reach along it: (2, 1) turned by 90 degrees reaches
        // (1, 2).
        reach = {cs * halfExtents.x + sn * halfExtents.y, sn * halfExtents.x + cs * halfExtents.y};
    }
    return {centre - reach, centre + reach};
}

bool ColliderShape::OverlapsCircle(Vec2 circleCentre, float circleRadius) const {
    if (kind == Kind::Circle) {
        float reach = radius + circleRadius;
        return (circleCentre - centre).SqrLength() <= reach * reach;
    }
    // In the box's own frame the nearest point of the box is the clamped centre.
    Vec2 local = Rotate(circleCentre - centre, -angleDegrees);
    // A centre inside the box clamps to itself, so the distance is 0 and even a zero radius
    // overlaps, which Contains relies on. std::clamp needs half extents that are not negative.
    Vec2 nearest{std::clamp(local.x, -halfExtents.x, halfExtents.x),
                 std::clamp(local.y, -halfExtents.y, halfExtents.y)};
    return (local - nearest).SqrLength() <= circleRadius * circleRadius;
}

bool ColliderShape::IsUsable() const {
    bool sizes = kind == Kind::Circle
                     ? Reasonable(radius) && radius >= 0.0f
                     : Reasonable(halfExtents.x) && Reasonable(halfExtents.y) && halfExtents.x >= 0.0f &&
                           halfExtents.y >= 0.0f && Reasonable(angleDegrees);
    return sizes && Reasonable(centre.x) && Reasonable(centre.y);
}

}  // namespace engine

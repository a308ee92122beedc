/*
 * Keeps the authored radius and turns it into a circle shape on request; a new radius only marks
 * the collider for rebuilding.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ColliderFields.h"

namespace engine {

void CircleCollider2D::Describe(ComponentDescriptor<CircleCollider2D>& d) {
    d.Field("radius", &CircleCollider2D::radius_);
    DescribeCommon(d);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape CircleCollider2D::LocalShape(Vec2 scale) const {
    // Uneven scale still gives a circle: radius 0.5 at scale (-3, 2) becomes 1.5.
    return ColliderShape::Circle(ScaledOffset(scale),
                                 std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace engine

/*
 * Keeps the authored size and turns it into a box shape on request; a new size only marks the
 * collider for rebuilding.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/ColliderFields.h"

namespace engine {

void BoxCollider2D::Describe(ComponentDescriptor<BoxCollider2D>& d) {
    d.Field("size", &BoxCollider2D::size_);
    DescribeCommon(d);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider2D::LocalShape(Vec2 scale) const {
    // Size (2, 1) at scale (-3, 1) gives half extents (3, 0.5).
    Vec2 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
    return ColliderShape::Box(ScaledOffset(scale), half);
}

}  // namespace engine

#pragma once
// The authored fields shared by every collider type, for the collider .cpp files' registrations.

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

namespace engine {

template <typename T>
void Collider2D::DescribeCommon(ComponentDescriptor<T>& d) {
    d.Field("offset", static_cast<Vec2 T::*>(&Collider2D::offset_))
        .Field("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger_))
        .Field("friction", static_cast<float T::*>(&Collider2D::friction_))
        .Field("restitution", static_cast<float T::*>(&Collider2D::restitution_));
}

}  // namespace engine

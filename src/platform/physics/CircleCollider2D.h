#pragma once
// CircleCollider2D: a circle of `radius` local units around the collider's offset; the balls' and
// bombs' shape. The radius scales with the larger of the object's world scale x and y.

#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    // Authored fields: radius, offset, isTrigger, friction, restitution. Used by the registry.
    static void Describe(ComponentDescriptor<CircleCollider2D>& d);

protected:
    ColliderShape LocalShape(Vec2 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine

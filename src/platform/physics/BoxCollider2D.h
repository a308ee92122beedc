#pragma once
// BoxCollider2D: a box of `size` local units centred on the collider's offset, turned with its
// object; the bricks', walls' and paddle's shape. It scales with the object's world scale.

#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    // Authored fields: size, offset, isTrigger, friction, restitution. Used by the registry.
    static void Describe(ComponentDescriptor<BoxCollider2D>& d);

protected:
    ColliderShape LocalShape(Vec2 scale) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine

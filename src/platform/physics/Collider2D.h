#pragma once
// Collider2D: the shape an object collides with; CircleCollider2D and BoxCollider2D derive from it.
// A collider on an object with a Rigidbody2D moves with that body. One without is static and
// follows its transform: move, turn, scale or re-parent the object (or any ancestor) and the
// shape is rebuilt in its new place before the next physics step. Switching the collider or its
// object off removes the shape from Box2D; switching it on builds it again before the next step.
// Colliders join the PhysicsWorld that is current (PhysicsWorld::Current) when they switch on;
// with no world they are inert.

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ColliderShape.h"

class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
template <typename T>
class ComponentDescriptor;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A trigger reports OnTriggerEnter to both objects and never bounces anything.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // 0 by default: arcade bounces keep their angle. Box2D mixes a pair as sqrt(a * b).
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    // 1 by default: a ball leaves a wall as fast as it came. A pair bounces with the larger value.
    float Restitution() const { return restitution_; }
    void SetRestitution(float restitution);
    // Centre of the shape in the object's local frame, in local units (scaled with the object).
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    // The shape where the object's transform puts it now, in world units, scaled by the object's
    // world (lossy) scale. Valid whether or not the collider is switched on.
    ColliderShape WorldShape() const;
    Bounds2D Bounds() const { return WorldShape().Bounds(); }
    // The same scaled and turned, but centred as if the object stood at the origin: WorldShape's
    // centre is the object's world position plus this one's.
    ColliderShape TurnedShape() const;
    // The Rigidbody2D on this collider's object, or null for a static collider.
    Rigidbody2D* AttachedRigidbody() const;
    int Layer() const;
    // True while the world holds this collider's shape (switched on, built, its body simulated):
    // in Box2D, or for a static box met only by grid-solved circles, in the solver's grid alone.
    bool IsInWorld() const { return fixture_ != nullptr || gridOnly_; }
    // True while Box2D holds a copy of the shape.
    bool IsInBox2D() const { return fixture_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    // The shape in the object's own frame for the object's world scale `scale` (signed: a
    // mirrored object mirrors the offset; sizes use its magnitude).
    virtual ColliderShape LocalShape(Vec2 scale) const = 0;
    // Subclasses call this after changing a field that shapes the collider.
    void ShapeChanged();
    Vec2 ScaledOffset(Vec2 scale) const { return {offset_.x * scale.x, offset_.y * scale.y}; }
    // The authored fields every collider has: offset, isTrigger, friction, restitution.
    template <typename T>
    static void DescribeCommon(ComponentDescriptor<T>& d);

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class GridCollider;
    friend class GridSolver;

    // Called by the world while Box2D is not stepping: (re)creates the Box2D fixture where this
    // collider belongs now, or leaves it out when its rigidbody is not simulated. True when the
    // collider is static, so the world rebuilds it whenever its transform changes.
    bool BuildFixture();
    void DestroyFixture();
    void LeaveWorld();
    // The object moved to another layer: the fixture carries the new one and Box2D refilters.
    void LayerChanged();
    // Files the freshly built shape with the world's grid solver.
    void JoinGrid(const ColliderShape& shape, bool onBody);
    // A static shape of this kind can live in the solver's grid without a copy in Box2D.
    bool InGridAlone(const ColliderShape& shape) const;

    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.0f;
    float restitution_ = 1.0f;

    PhysicsWorld* world_ = nullptr;  // set while switched on in a world
    b2Fixture* fixture_ = nullptr;
    Rigidbody2D* attached_ = nullptr;  // the body the fixture hangs on; null on the static holders
    bool gridOnly_ = false;            // filed in the solver's grid, with no fixture in Box2D
    mutable int gridSlot_ = -1;        // the grid's bookkeeping: where it keeps this box, if it does
    mutable int gridTouching_ = 0;     // the solver's pairs this circle is in: none, no pair to look for
    int trackSlot_ = -1;
};

}  // namespace engine

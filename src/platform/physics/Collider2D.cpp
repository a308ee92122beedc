#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/GridSolver.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/StaticBodyPool.h"

namespace engine {
namespace {

// Box2D's polygons need a real area; anything thinner than its slop is made that thin.
constexpr float kMinHalfSizeMetres = b2_linearSlop;

// Holds whichever Box2D shape the collider's geometry became, for one fixture definition.
struct B2Shape {
    b2CircleShape circle;
    b2PolygonShape polygon;

    // The result refers to a member of this struct, so the struct must live until the fixture has
    // been created.
    const b2Shape& From(const ColliderShape& s) {
        if (s.kind == ColliderShape::Kind::Circle) {
            circle.m_p = ToMetres(s.centre);
            circle.m_radius = std::max(ToMetres(s.radius), kMinHalfSizeMetres);
            return circle;
        }
        polygon.SetAsBox(std::max(ToMetres(s.halfExtents.x), kMinHalfSizeMetres),
                         std::max(ToMetres(s.halfExtents.y), kMinHalfSizeMetres), ToMetres(s.centre),
                         ToRadians(s.angleDegrees));
        return polygon;
    }
};

bool Finite(float value) {
    return std::isfinite(value);
}

}  // namespace

Collider2D::~Collider2D() {
    // Covers a collider destroyed while still enabled; after OnDisable world_ is null and this
    // does nothing.
    LeaveWorld();
}

void Collider2D::OnEnable() {
    world_ = PhysicsWorld::Current();
    if (world_) world_->AddCollider(*this);
}

void Collider2D::OnDisable() {
    LeaveWorld();
}

void Collider2D::LeaveWorld() {
    if (!world_) return;
    world_->Grid().ColliderLeft(*this);
    DestroyFixture();
    world_->RemoveCollider(*this);
    // Cleared last, because DestroyFixture still reaches the grid and the static holders through
    // it.
    world_ = nullptr;
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    ShapeChanged();
}

void Collider2D::SetRestitution(float restitution) {
    restitution_ = restitution;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (world_) world_->MarkDirty(*this);
}

ColliderShape Collider2D::WorldShape() const {
    const Transform& t = GetTransform();
    Vec3 scale = t.LossyScale();
    return LocalShape({scale.x, scale.y}).Placed(t.Position().XY(), t.Rotation());
}

ColliderShape Collider2D::TurnedShape() const {
    const Transform& t = GetTransform();
    Vec3 scale = t.LossyScale();
    return LocalShape({scale.x, scale.y}).Placed({}, t.Rotation());
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (gridOnly_) return nullptr;
    return fixture_ ? attached_ : GetObject().GetComponent<Rigidbody2D>();
}

int Collider2D::Layer() const {
    return GetObject().Layer();
}

bool Collider2D::BuildFixture() {
    DestroyFixture();
    Rigidbody2D* body = GetObject().GetComponent<Rigidbody2D>();
    if (body && world_->GridCircles() && body->IsInWorld() &&
        (GridSolver::SolvableCircle(*body) != nullptr) != (body->gridCircle_ != nullptr)) {
        // The body's colliders changed what it is: a lone solid circle now, or no longer.
        body->DestroyBody();
        body->CreateBody();
    }
    if (body && !body->body_) {
        // Off, not simulated, or on the grid: no Box2D shape. The grid measures it afresh.
        if (body->gridCircle_) world_->Grid().ShapeChanged(*body);
        return false;
    }
    const Transform& t = GetTransform();
    Vec3 scale = t.LossyScale();
    ColliderShape shape = LocalShape({scale.x, scale.y});
    // A body sits at the object's place and angle; the shared static holders sit at the origin.
    if (!body) shape = shape.Placed(t.Position().XY(), t.Rotation());
    if (!shape.IsUsable() || !Finite(friction_) || !Finite(restitution_)) {
        Log::Error("physics: " + GetObject().Path() +
                   ": collider size, place or material is not a usable number; it collides with nothing");
        return !body;
    }
    // A solid unturned static box is met by grid-solved circles in the grid alone; Box2D gets a
    // copy only once a body it moves could touch it (see PhysicsWorld::MirrorsLayer).
    if (!body && world_->GridCircles() && InGridAlone(shape) && !world_->MirrorsLayer(Layer())) {
        JoinGrid(shape, false);
        gridOnly_ = true;
        return true;
    }
    B2Shape storage;
    b2FixtureDef def;
    def.shape = &storage.From(shape);
    def.isSensor = isTrigger_;
    def.friction = std::max(friction_, 0.0f);
    def.restitution = std::max(restitution_, 0.0f);
    def.restitutionThreshold = kRestitutionThresholdMetres;
    def.density = 1.0f;  // the body rescales its mass to Rigidbody2D::Mass
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.filter = LayerFilter(body ? Layer() : kLayerReadLive);
    fixture_ = body ? body->body_->CreateFixture(&def) : world_->Statics().Add(def);
    attached_ = body;
    if (body) world_->FixtureOnBody(*this, true);
    if (body && body->GetBodyType() == BodyType::Dynamic) world_->Box2DMovesLayer(Layer());
    if (body) body->ApplyMass();
    if (world_->GridCircles()) JoinGrid(shape, body != nullptr);
    return !body;
}

bool Collider2D::InGridAlone(const ColliderShape& shape) const {
    return !isTrigger_ && shape.kind == ColliderShape::Kind::Box && shape.angleDegrees == 0;
}

// The grid solver meets static boxes in its grid, boxes on bodies where they stand, and triggers.
void Collider2D::JoinGrid(const ColliderShape& shape, bool onBody) {
    GridSolver& grid = world_->Grid();
    const bool box = shape.kind == ColliderShape::Kind::Box;
    // Tested first, so a trigger is filed as one whatever its shape or body. A solid circle
    // matches no branch and is not filed here.
    if (isTrigger_) {
        grid.AddTrigger(*this);
    } else if (box && onBody) {
        grid.AddMover(*this);
    } else if (box && shape.angleDegrees == 0) {
        grid.Statics().Add(*this, shape.Bounds());
    } else if (box) {
        Log::Error("physics: " + GetObject().Path() +
                   ": a turned static box is not met by grid-solved circles");
    }
}

void Collider2D::LayerChanged() {
    if (!fixture_) return;
    fixture_->SetFilterData(LayerFilter(Layer()));
    if (attached_ && attached_->GetBodyType() == BodyType::Dynamic) world_->Box2DMovesLayer(Layer());
}

void Collider2D::DestroyFixture() {
    if (gridOnly_) {
        gridOnly_ = false;
        world_->Grid().ColliderLeft(*this);
        return;
    }
    if (!fixture_) return;
    world_->Grid().ColliderLeft(*this);
    b2Fixture* fixture = fixture_;
    Rigidbody2D* body = attached_;
    fixture_ = nullptr;
    attached_ = nullptr;
    if (body) {
        world_->FixtureOnBody(*this, false);
        fixture->GetBody()->DestroyFixture(fixture);
        body->ApplyMass();
    } else {
        world_->Statics().Remove(fixture);
    }
}

}  // namespace engine

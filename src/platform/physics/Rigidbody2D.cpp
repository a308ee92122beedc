/*
 * Ties an object's transform and settings to a moving body, held either by Box2D (body_) or by the
 * grid solver (gridCircle_), never both. Enabling joins the current world and CreateBody picks the
 * holder; disabling or destruction goes through LeaveWorld. Setters store the value in the
 * component and pass it on to a live Box2D body, so settings made earlier take effect when a body
 * is created. While there is no Box2D body, velocity_ holds the speed, and it carries it from one
 * body to the next.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/GridSolver.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        // Anything that is neither kinematic nor static is treated as dynamic.
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

// The fields are bound straight to the members and so bypass the checks in the setters; CreateBody
// calls SanitiseSettings to make up for that.
void Rigidbody2D::Describe(ComponentDescriptor<Rigidbody2D>& d) {
    d.Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("mass", &Rigidbody2D::mass_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("fixedRotation", &Rigidbody2D::fixedRotation_)
        .Field("continuous", &Rigidbody2D::continuous_)
        .Field("simulated", &Rigidbody2D::simulated_);
}

Rigidbody2D::~Rigidbody2D() {
    LeaveWorld();
}

void Rigidbody2D::OnEnable() {
    world_ = PhysicsWorld::Current();
    if (!world_) return;
    // Joins the list before CreateBody, which reports to BodyPlaced and needs the slot. A body
    // that is not simulated is tracked too.
    world_->AddBody(*this);
    if (simulated_) CreateBody();
}

void Rigidbody2D::OnDisable() {
    LeaveWorld();
}

// Does nothing the second time, so the destructor may follow OnDisable. world_ is cleared last
// because both calls before it need it.
void Rigidbody2D::LeaveWorld() {
    if (!world_) return;
    DestroyBody();
    world_->RemoveBody(*this);
    world_ = nullptr;
}

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType_ = type;
    // A grid circle is taken out and CreateBody chooses again, as the new type may need Box2D.
    if (gridCircle_) {
        DestroyBody();
        CreateBody();
        return;
    }
    if (!body_) return;
    body_->SetType(ToB2(type));
    // Box2D works the mass out again from the fixtures when the type changes, so the authored mass
    // has to be put back. The same holds in SetFixedRotation.
    ApplyMass();
}

Vec2 Rigidbody2D::Velocity() const {
    return body_ ? ToUnits(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (RefuseUnusable(velocity, "velocity")) return;
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToMetres(velocity));
}

// A force on a body that neither solver holds is dropped. Scaling force like length keeps the
// result right: 10 on mass 2 becomes 5 / 2 = 2.5 m/s², which is 5 units/s², the same as 10 / 2.
void Rigidbody2D::AddForce(Vec2 force) {
    if (RefuseUnusable(force, "force")) return;
    if (gridCircle_) force_ += force;
    if (body_) body_->ApplyForceToCenter(ToMetres(force), true);
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated test so that NaN, for which every comparison is false, is refused too.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("physics: " + GetObject().Path() + ": mass must be a positive number; kept " +
                   std::to_string(mass_));
        return;
    }
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (RefuseUnusable({scale, 0.0f}, "gravity scale")) return;
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    body_->SetFixedRotation(fixed);
    ApplyMass();
}

void Rigidbody2D::SetContinuous(bool continuous) {
    continuous_ = continuous;
    if (body_) body_->SetBullet(continuous);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (!world_) return;
    // The IsInWorld check keeps a repeated call from creating a second body. Without a world the
    // choice is only remembered for OnEnable.
    if (simulated && !IsInWorld()) {
        CreateBody();
    } else if (!simulated) {
        DestroyBody();
    }
}

void Rigidbody2D::CreateBody() {
    const Transform& t = GetTransform();
    Vec2 position = t.Position().XY();
    if (RefuseUnusable(position, "position")) return;  // tried again when the transform changes
    SanitiseSettings();
    if (world_->GridCircles()) {
        if (CircleCollider2D* circle = GridSolver::SolvableCircle(*this)) {
            gridCircle_ = circle;
            world_->Grid().AddBody(*this);
            world_->BodyPlaced(*this);
            return;
        }
    }
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    def.position = ToMetres(position);
    def.angle = ToRadians(t.Rotation());
    def.linearVelocity = ToMetres(velocity_);
    def.fixedRotation = fixedRotation_;
    def.bullet = continuous_;
    def.gravityScale = gravityScale_;
    body_ = world_->B2().CreateBody(&def);
    Vec3 scale = t.LossyScale();
    // Remembered so that FollowTransform can tell a change of scale, which needs new shapes, from
    // a plain move.
    builtScale_ = {scale.x, scale.y};
    ApplyMass();
    world_->BodyPlaced(*this);
    RebuildColliders();
}

void Rigidbody2D::DestroyBody() {
    if (gridCircle_) {
        world_->Grid().RemoveBody(*this);
        gridCircle_ = nullptr;
        // Forces not yet used must not push the next body.
        force_ = {};
        return;
    }
    if (!body_) return;
    velocity_ = ToUnits(body_->GetLinearVelocity());
    // Destroying the body frees its fixtures, so each collider lets go of its own first.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* collider = ColliderOf(*f);
        world_->FixtureOnBody(*collider, false);
        collider->fixture_ = nullptr;
        collider->attached_ = nullptr;
    }
    b2Body* body = body_;
    // Cleared before the destruction, during which Box2D reports the end of touching contacts; a
    // call to Velocity() from there reads the saved value and not the dying body.
    body_ = nullptr;
    world_->B2().DestroyBody(body);
    RebuildColliders();
}

// Replaces the mass from the fixtures' densities with mass_ and scales the inertia alike: fixtures
// of mass 0.5 and inertia 0.02 with mass_ 2 give a factor of 4 and an inertia of 0.08. With no
// mass from fixtures, as right after creation, the division is skipped.
void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (data.mass > 0.0f) data.I *= mass_ / data.mass;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody2D::RebuildColliders() {
    for (Collider2D* collider : GetObject().GetComponents<Collider2D>()) collider->ShapeChanged();
}

void Rigidbody2D::FollowTransform() {
    if (gridCircle_) return;  // the grid solver reads the transform at every step
    if (!body_) {
        // Reached when an earlier position was refused: the new one gets its chance here.
        if (simulated_) CreateBody();
        return;
    }
    const Transform& t = GetTransform();
    Vec2 position = t.Position().XY();
    if (RefuseUnusable(position, "position")) return;
    body_->SetTransform(ToMetres(position), ToRadians(t.Rotation()));
    // SetTransform does not wake a sleeping body, and Box2D would leave it out of the step.
    body_->SetAwake(true);
    Vec3 scale = t.LossyScale();
    if (scale.x != builtScale_.x || scale.y != builtScale_.y) {
        builtScale_ = {scale.x, scale.y};
        RebuildColliders();
    }
}

// Returns true so that a caller can log and leave in a single condition.
bool Rigidbody2D::Refuse(const char* what) const {
    Log::Error("physics: " + GetObject().Path() + ": " + what + " is not a finite number; ignored");
    return true;
}

// Repairs where the setters refuse, because a body is about to be built from these values. The
// repaired value is stored, so the same error is not logged at the next creation.
void Rigidbody2D::SanitiseSettings() {
    if (!(mass_ > 0.0f) || !std::isfinite(mass_)) {
        Log::Error("physics: " + GetObject().Path() + ": mass must be a positive number; using 1");
        mass_ = 1.0f;
    }
    if (!std::isfinite(gravityScale_)) {
        Log::Error("physics: " + GetObject().Path() + ": gravity scale is not a finite number; using 1");
        gravityScale_ = 1.0f;
    }
}

}  // namespace engine

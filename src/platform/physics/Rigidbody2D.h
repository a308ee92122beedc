#pragma once
// Rigidbody2D: makes its object a moving (or explicitly static) Box2D body; the colliders on the
// same object become its shapes. Dynamic bodies (balls, bombs, pickups) are simulated and write
// their position back into the transform after each step; kinematic (the paddle) and static
// bodies follow their transforms. Switching it off destroys the Box2D body and keeps its velocity
// for when it is switched on again. Joins PhysicsWorld::Current() when switched on; without a
// world it only keeps its settings and velocity.

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class CircleCollider2D;
template <typename T>
class ComponentDescriptor;

// Read from scene files as integers: 0 dynamic, 1 kinematic, 2 static.
enum class BodyType : int { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    BodyType GetBodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);

    // World units per second. After a step, and inside the contact hooks, this is the velocity
    // the step ended with (after any bounce). Values that are not finite are refused with an
    // error in the log.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // A continuous force in mass units times world units per second squared, applied over the
    // next physics step (not an impulse). Dynamic bodies in the world only; otherwise ignored.
    void AddForce(Vec2 force);

    // Mass units (1 by default); must be positive.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Multiplies the world's gravity for this body; 1 by default.
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // True by default: contacts never set the body spinning, so balls stay on their paths.
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    // True by default: the body is also swept against other moving bodies within a step. Against
    // static shapes every dynamic body is always swept, so fast balls never pass through bricks.
    bool Continuous() const { return continuous_; }
    void SetContinuous(bool continuous);
    // False removes the body from the simulation (its colliders with it) without switching it off.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // True while the world simulates this body (in Box2D, or on the world's grid solver).
    bool IsInWorld() const { return body_ != nullptr || gridCircle_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // Authored fields: bodyType, mass, gravityScale, fixedRotation, continuous, simulated.
    static void Describe(ComponentDescriptor<Rigidbody2D>& d);

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class GridSolver;

    void CreateBody();
    void DestroyBody();
    void LeaveWorld();
    // Box2D derives mass from the shapes; this sets it back to Mass(), keeping the spin inertia
    // in proportion. Called whenever the shapes change.
    void ApplyMass();
    // The colliders of this object must be rebuilt (their body appeared, vanished or was scaled).
    void RebuildColliders();
    // The transform moved on its own: place the body there.
    void FollowTransform();
    // Inline, as velocities are set for every ball every step; only a refusal costs a call.
    bool RefuseUnusable(Vec2 value, const char* what) const {
        return !(std::isfinite(value.x) && std::isfinite(value.y)) && Refuse(what);
    }
    bool Refuse(const char* what) const;
    // Authored values Box2D cannot take are replaced by the defaults, with an error in the log.
    void SanitiseSettings();

    BodyType bodyType_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    bool fixedRotation_ = true;
    bool continuous_ = true;
    bool simulated_ = true;

    Vec2 velocity_;    // kept while there is no Box2D body; the grid solver's own velocity
    Vec2 force_;       // grid solver: applied over the next step
    Vec2 builtScale_;  // world scale the colliders were last built for

    PhysicsWorld* world_ = nullptr;  // set while switched on in a world
    b2Body* body_ = nullptr;
    CircleCollider2D* gridCircle_ = nullptr;  // set while the grid solver moves this body instead of Box2D
    int gridSlot_ = -1;
    int trackSlot_ = -1;
};

}  // namespace engine

#pragma once
// GridSolver: moves the world's balls without Box2D. A body solved here is a dynamic Rigidbody2D
// whose one collider is a solid circle; each step its centre is swept along its path against the
// static boxes of the GridCollider, the moving boxes (the paddle, where it stands this step) and
// nothing else: such circles pass through one another and through other moving bodies, as the
// game's layers want balls to. At each touch, taken in the order they happen, it stops at the
// exact point, reflects about the struck face or corner and goes on with what is left of the
// step, so no speed tunnels and no circle enters a gap narrower than itself. Touches, partings
// and trigger overlaps are recorded as the same ContactEvents Box2D's listener records, so the
// contact hooks cannot tell the two apart. Internal to the physics module.

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/GridCollider.h"

namespace engine {

class Collider2D;
class CircleCollider2D;
class Rigidbody2D;
class PhysicsLayers;

class GridSolver {
public:
    // More touches than this in one step leave the body where the last one put it.
    static constexpr int kMaxTouchesPerStep = 8;

    GridSolver(const PhysicsLayers& layers, std::vector<ContactEvent>& events)
        : layers_(layers), events_(events) {}

    GridCollider& Statics() { return statics_; }

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    // The body's circle changed its size or offset: measured again at the next step.
    void ShapeChanged(const Rigidbody2D& body);
    // A solid box on a kinematic body, met where its transform puts it at each step.
    void AddMover(Collider2D& collider);
    // A trigger: a circle solved here that comes to overlap it reports OnTriggerEnter.
    void AddTrigger(Collider2D& collider);
    // The collider leaves every list here; circles touching it (or it, a circle, touching
    // anything) part from it at once, as a removed Box2D shape ends its contacts.
    void ColliderLeft(const Collider2D& collider);

    // Moves every body by `seconds`: forces and gravity, then the sweep; records the events.
    void Step(float seconds, Vec2 gravity);

    bool AnythingMoves() const;

    // The circle collider that makes `body` a body for this solver, or null.
    static CircleCollider2D* SolvableCircle(const Rigidbody2D& body);

private:
    struct Touching {
        Ref<Collider2D> circle;
        Ref<Collider2D> other;
        const Collider2D* circleKey;
        const Collider2D* otherKey;
        uint32_t circleEpoch;
        uint32_t otherEpoch;
    };
    struct Overlapping {
        const Collider2D* circle;
        const Collider2D* trigger;
    };
    struct Timed {
        float t;
        uint32_t order;  // found in the step
        ContactEvent event;
    };
    // A mover's box or a trigger's shape where it stands this step.
    struct PlacedBox {
        Collider2D* collider;
        Bounds2D box;
        int layer;
    };
    struct PlacedTrigger {
        Collider2D* collider;
        ColliderShape shape;
        int layer;
    };
    // A body's circle scaled and turned as its transform has it, measured when the transform
    // was last at `version`: between steps only the solver moves a ball, and that changes only
    // its position.
    struct Measured {
        uint64_t version = 0;  // 0: not measured
        ColliderShape turned;
    };
    struct Hit {
        Collider2D* collider;
        Bounds2D box;
        Vec2 normal;
        float depth;
    };

    void Move(Rigidbody2D& body, float seconds);
    // The earliest touches along `path`, all those within a hair of the first; empty when none.
    float FirstTouches(const Collider2D& circle, Vec2 from, Vec2 path, float radius, std::vector<Hit>& hits);
    void Touch(Collider2D& circle, Collider2D& other, const Hit& hit, Vec2 centre, float radius,
               Vec2 velocityBefore, float t);
    void PartSeparated();
    void PlaceMoversAndTriggers();
    void OverlapTriggers(Collider2D& circle, Vec2 centre, float radius);
    ContactEvent Parting(const Touching& pair) const;

    const PhysicsLayers& layers_;
    std::vector<ContactEvent>& events_;
    GridCollider statics_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Measured> measured_;  // by body, as bodies_
    std::vector<Collider2D*> movers_;
    std::vector<Collider2D*> triggers_;
    std::vector<PlacedBox> stepMovers_;
    std::vector<PlacedTrigger> stepTriggers_;
    std::vector<Touching> touching_;
    std::vector<Touching> keptScratch_;  // PartSeparated's, kept between steps
    std::vector<Overlapping> overlapping_;
    std::vector<Timed> stepEvents_;
    std::vector<Hit> hits_;
};

}  // namespace engine

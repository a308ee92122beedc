#pragma once
// ContactRecorder: Box2D's contact listener and filter for one world. During a step (and when a
// fixture is removed) Box2D calls it back; it only writes events into a buffer, in the order they
// happen, for the world to dispatch once Box2D is done. Nothing touches the world from in here.
// Internal to the physics module.

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/physics/PhysicsLayers.h"

namespace engine {

class Collider2D;

enum class ContactKind { CollisionEnter, CollisionExit, TriggerEnter };

struct ContactEvent {
    ContactKind kind;
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    const Collider2D* keyA;  // the pair as recorded, to match an exit with its enter even after
    const Collider2D* keyB;  // a collider is gone; never dereferenced
    uint32_t epochA;         // the colliders' LiveEpoch when it happened: a collider switched off and
    uint32_t epochB;         // on again since then is a different collider for this event
    Vec2 normal;             // world, from a's surface toward b
    std::array<Vec2, 2> points;
    int pointCount;
    Vec2 velocityA;  // units/s
    Vec2 velocityB;
};

class ContactRecorder : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRecorder(const PhysicsLayers& layers) : layers_(layers) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Consults the layer matrix with the objects' layers; Box2D asks when two shapes' bounding
    // boxes start to overlap, and again for touching pairs whose moving body changed layer.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    std::vector<ContactEvent>& Events() { return events_; }

private:
    void Record(ContactKind kind, b2Contact& contact);

    const PhysicsLayers& layers_;
    std::vector<ContactEvent> events_;
};

}  // namespace engine

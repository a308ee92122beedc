/*
 * Turns Box2D's contact callbacks into ContactEvents in one growing buffer, and answers its
 * collision filter from the layer matrix. Record copies what an event needs, because a b2Contact
 * must not be kept beyond its callback.
 */
#include "platform/physics/ContactRecorder.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/PhysicsUnits.h"

namespace engine {

void ContactRecorder::BeginContact(b2Contact* contact) {
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Record(trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, *contact);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    // Triggers report their start only.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    Record(ContactKind::CollisionExit, *contact);
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    return layers_.ShouldCollide(LayerOf(*fixtureA), LayerOf(*fixtureB));
}

void ContactRecorder::Record(ContactKind kind, b2Contact& contact) {
    Collider2D* a = ColliderOf(*contact.GetFixtureA());
    Collider2D* b = ColliderOf(*contact.GetFixtureB());
    // The epochs are taken now, so a later switch-off shows as a mismatch. Both fixtures must
    // carry a collider, as a and b are dereferenced here.
    ContactEvent event{kind, a, b, a, b, a->LiveEpoch(), b->LiveEpoch(), {}, {}, 0, {}, {}};
    event.velocityA = ToUnits(contact.GetFixtureA()->GetBody()->GetLinearVelocity());
    event.velocityB = ToUnits(contact.GetFixtureB()->GetBody()->GetLinearVelocity());
    // Triggers have no manifold, and a parted pair has no points (nor a meaningful normal).
    event.pointCount = kind == ContactKind::TriggerEnter ? 0 : contact.GetManifold()->pointCount;
    if (event.pointCount > 0) {
        b2WorldManifold world;
        contact.GetWorldManifold(&world);
        // The normal is a unit direction from A to B, so it is copied as it is, while the points
        // need ToUnits.
        event.normal = {world.normal.x, world.normal.y};
        for (int i = 0; i < event.pointCount; ++i) event.points[i] = ToUnits(world.points[i]);
    }
    events_.push_back(event);
}

}  // namespace engine

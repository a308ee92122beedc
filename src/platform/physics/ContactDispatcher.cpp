#include "platform/physics/ContactDispatcher.h"

#include <algorithm>

#include "platform/core/HookGuard.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace engine {
namespace {

bool StillLive(const Collider2D* collider, uint32_t epoch) {
    return collider && collider->IsActiveAndEnabled() && collider->LiveEpoch() == epoch;
}

Collision2D CollisionFor(const ContactEvent& e, Collider2D& own, Collider2D& other, bool receiverIsB) {
    Collision2D c;
    c.object = &other.GetObject();
    c.collider = &other;
    c.rigidbody = other.AttachedRigidbody();
    c.ownCollider = &own;
    // Box2D's normal points from a to b, away from a's surface: right for b, reversed for a.
    Vec2 normal = receiverIsB ? e.normal : -e.normal;
    c.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) c.contacts[i] = {e.points[i], normal};
    c.relativeVelocity = receiverIsB ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    return c;
}

// Index loop: a handler may add components to its object while we walk them.
void Deliver(const ContactEvent& e, Collider2D& own, Collider2D& other, bool receiverIsB) {
    const auto& components = own.GetObject().Components();
    if (e.kind == ContactKind::TriggerEnter) {
        for (size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            if (c.IsActiveAndEnabled()) GuardHook(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
        }
        return;
    }
    Collision2D collision = CollisionFor(e, own, other, receiverIsB);
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.IsActiveAndEnabled()) continue;
        if (e.kind == ContactKind::CollisionEnter) {
            GuardHook(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
        } else {
            GuardHook(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); });
        }
    }
}

}  // namespace

void ContactDispatcher::Dispatch(const ContactEvent& event) {
    Collider2D* a = event.a.Get();
    Collider2D* b = event.b.Get();
    if (event.kind == ContactKind::CollisionExit) {
        auto skipped = std::find_if(skipped_.begin(), skipped_.end(),
                                    [&](const Pair& p) { return p.a == event.keyA && p.b == event.keyB; });
        if (skipped != skipped_.end()) {
            skipped_.erase(skipped);
            return;
        }
    } else if (!StillLive(a, event.epochA) || !StillLive(b, event.epochB)) {
        if (event.kind == ContactKind::CollisionEnter) skipped_.push_back({event.keyA, event.keyB});
        return;
    }
    if (!a || !b) return;
    // Destruction waits for the end of the frame, so both stay alive through this; but a's
    // handlers may switch b off (a ball breaking a brick), and then b hears nothing.
    if (StillLive(a, event.epochA)) Deliver(event, *a, *b, false);
    if (StillLive(b, event.epochB)) Deliver(event, *b, *a, true);
}

}  // namespace engine

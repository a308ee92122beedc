/*
 * Runs the physics step and the queries on top of Box2D and, when switched on, a grid solver for
 * balls. Colliders and bodies sit in two tracked lists, and each component remembers its own index
 * in trackSlot_. Collider changes raise a flag and outside moves of a body show as a new transform
 * version; SyncTransforms settles both before each step and query. A step then solves, copies
 * moving Box2D bodies back into their transforms and last hands out the recorded contacts, so
 * handlers run when the solving is finished. Lengths turn into metres on the way into Box2D and
 * back on the way out.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/GridSolver.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/StaticBodyPool.h"

namespace engine {
namespace {

// The newest living world. Each world remembers the one before it in previous_, so they unwind
// like a stack.
PhysicsWorld* current = nullptr;

// Box2D's recommended iteration counts; our contacts are single balls on rigid walls.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kMaxSubsteps = 16;

}  // namespace

// Constant-time removal that does not keep the order: taking slot 1 out of 4 entries moves entry 3
// to index 1 and sets its owner's trackSlot_ to 1. The slot must be a valid index.
template <typename Entry, typename Owner>
void PhysicsWorld::RemoveSlot(std::vector<Entry>& entries, int& slot, Owner* Entry::*owner) {
    size_t index = static_cast<size_t>(slot);
    entries[index] = entries.back();
    (entries[index].*owner)->trackSlot_ = slot;
    entries.pop_back();
    // Has to come last. slot is the removed component's own trackSlot_, and if its entry was the
    // last one, the owner update above has just written the old index into it again.
    slot = -1;
}

// The grid solver is given the recorder's event buffer, so contacts of both solvers reach the
// hooks through one list. previous_ must be read before current is replaced below.
PhysicsWorld::PhysicsWorld()
    : recorder_(std::make_unique<ContactRecorder>(layers_)),
      dispatcher_(std::make_unique<ContactDispatcher>()),
      world_(std::make_unique<b2World>(b2Vec2{0.0f, 0.0f})),
      statics_(std::make_unique<StaticBodyPool>(*world_)),
      grid_(std::make_unique<GridSolver>(layers_, recorder_->Events())),
      previous_(current) {
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(recorder_.get());
    current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive a world torn down first (a test's engine): they go back to inert.
    onBodies_.clear();
    for (TrackedCollider& e : colliders_) {
        // Runs before this collider's links are cleared. With two followers on one transform, the
        // first visit leaves the watcher because the second still counts; at the second visit the
        // first has no world any more, and the watcher goes.
        Watch(*e.collider, false);
        e.collider->world_ = nullptr;
        e.collider->fixture_ = nullptr;
        e.collider->attached_ = nullptr;
        e.collider->gridOnly_ = false;
        e.collider->trackSlot_ = -1;
    }
    for (TrackedBody& e : bodies_) {
        Rigidbody2D& body = *e.body;
        // Velocity() answers from velocity_ once body_ is null, so the last speed is saved while
        // the Box2D body still exists.
        if (body.body_) body.velocity_ = ToUnits(body.body_->GetLinearVelocity());
        body.world_ = nullptr;
        body.body_ = nullptr;
        body.gridCircle_ = nullptr;
        body.gridSlot_ = -1;
        body.trackSlot_ = -1;
    }
    // The pool was built on *world_, so it goes before the world does.
    statics_.reset();
    world_.reset();
    if (current == this) current = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
    return current;
}

// The in-step mark stays set until Dispatch has returned, so a contact hook that calls this is
// refused as well.
void PhysicsWorld::PhysicsStep(float seconds) {
    if (inStep_) {
        Log::Error("physics: PhysicsStep called from inside a physics step; ignored");
        return;
    }
    // Cleared on every way out, so one failure can never leave every later step refused.
    inStep_ = true;
    const struct StepMark {
        bool& mark;
        ~StepMark() { mark = false; }
    } stepMark{inStep_};
    SyncTransforms();
    if (gridCircles_) {
        const auto solveStart = std::chrono::steady_clock::now();
        grid_->Step(seconds, gravity_);
        gridSolverSeconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - solveStart).count();
    }
    // Only Box2D is split into substeps; the grid solver above takes the whole step in one call.
    // With 4 substeps, 0.02 s becomes four Box2D steps of 0.005 s.
    for (int i = 0; i < substeps_; ++i)
        world_->Step(seconds / substeps_, kVelocityIterations, kPositionIterations);
    WriteBack();
    Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    // Bodies go first: following a transform can create a body or find a new scale, and both tell
    // the object's colliders to change before SyncColliders looks at them.
    SyncBodies();
    SyncColliders();
    MirrorNewLayers();
}

// Collects every layer that some Box2D-moved layer collides with and keeps those not mirrored yet.
// If such bodies meet layers 0 and 11 and only 0 is mirrored, added holds just 11. The collision
// masks are read anew at each sync, so a later change to them is picked up here.
void PhysicsWorld::MirrorNewLayers() {
    uint32_t needed = 0;
    for (int layer = 0; layer < PhysicsLayers::kCount; ++layer) {
        if (box2dLayers_ & PhysicsLayers::MaskOf(layer)) needed |= layers_.CollisionMask(layer);
    }
    const uint32_t added = needed & ~mirroredLayers_;
    if (added == 0) return;
    // Set before the rebuild, so that MirrorsLayer already says yes for these layers while the
    // boxes are built again.
    mirroredLayers_ |= added;
    bool any = false;
    for (TrackedCollider& e : colliders_) {
        if (e.collider->gridOnly_ && (added & PhysicsLayers::MaskOf(e.object->Layer()))) {
            e.dirty = true;
            any = true;
            // The SyncColliders call before this one has lowered the flag; without raising it
            // again the second call would skip the marked boxes.
            syncPending_ = true;
        }
    }
    if (any) SyncColliders();
}

void PhysicsWorld::SetSubsteps(int substeps) {
    if (substeps < 1 || substeps > kMaxSubsteps) {
        Log::Error("physics: substeps must be 1 to " + std::to_string(kMaxSubsteps) + ", got " +
                   std::to_string(substeps) + "; keeping " + std::to_string(substeps_));
        return;
    }
    substeps_ = substeps;
}

void PhysicsWorld::SetGridCircles(bool on) {
    if (on == gridCircles_) return;
    // Switched before the loop because CreateBody asks GridCircles() which solver takes the body.
    // The speed survives the change of solver in velocity_.
    gridCircles_ = on;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& body = *bodies_[i].body;
        if (!body.IsInWorld()) continue;
        body.DestroyBody();
        body.CreateBody();
    }
    // Static shapes are rebuilt too, since MirrorsLayer, which decides about their Box2D copies,
    // depends on the switch.
    for (TrackedCollider& e : colliders_) e.dirty = true;
    syncPending_ = true;
}

bool PhysicsWorld::Continuous() const {
    return world_->GetContinuousPhysics();
}

void PhysicsWorld::SetContinuous(bool continuous) {
    world_->SetContinuousPhysics(continuous);
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        Log::Error("physics: gravity is not a finite number; ignored");
        return;
    }
    // Kept twice: in world units for the getter and the grid solver, in metres for Box2D. A
    // gravity of -10 units becomes -5 there.
    gravity_ = gravity;
    world_->SetGravity(ToMetres(gravity));
}

// Box2D's shapes first, then the static boxes only the grid holds.
std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 centre, float radius, uint32_t layerMask) {
    SyncTransforms();
    std::vector<Collider2D*> found = QueryCircle(*world_, centre, radius, layerMask);
    if (gridCircles_) QueryGridCircle(grid_->Statics(), centre, radius, layerMask, false, found);
    return found;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    SyncTransforms();
    if (Collider2D* found = QueryPoint(*world_, point, layerMask)) return found;
    if (!gridCircles_) return nullptr;
    std::vector<Collider2D*> found;
    // A point is asked for as a circle of radius 0, and the first box found is enough.
    QueryGridCircle(grid_->Statics(), point, 0.0f, layerMask, true, found);
    return found.empty() ? nullptr : found.front();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    SyncTransforms();
    RaycastHit2D hit = QueryRay(*world_, origin, direction, distance, layerMask);
    if (!gridCircles_) return hit;
    RaycastHit2D gridHit = QueryGridRay(grid_->Statics(), origin, direction, distance, layerMask);
    // The nearer hit wins: 3.0 from the grid beats 4.5 from Box2D. At equal distances Box2D's hit
    // is returned.
    return gridHit && (!hit || gridHit.distance < hit.distance) ? gridHit : hit;
}

bool PhysicsWorld::AnythingMoves() const {
    if (grid_->AnythingMoves()) return true;
    for (const TrackedBody& e : bodies_) {
        const b2Body* b = e.body->body_;
        // Kinematic bodies count as well as dynamic ones; a body that is awake but has no velocity
        // does not.
        if (b && b->IsAwake() && b->GetType() != b2_staticBody && b->GetLinearVelocity().LengthSquared() > 0)
            return true;
    }
    return false;
}

int PhysicsWorld::BodyCount() const {
    return world_->GetBodyCount();
}

int PhysicsWorld::ShapeCount() const {
    int count = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++count;
    }
    return count;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    collider.trackSlot_ = static_cast<int>(colliders_.size());
    // Starts out dirty, so the shape is built at the next sync and not here. Layer 0 is only a
    // placeholder until then.
    colliders_.push_back({&collider, &collider.GetObject(), 0, true, false, false});
    syncPending_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (collider.trackSlot_ < 0) return;
    Watch(collider, false);
    RemoveSlot(colliders_, collider.trackSlot_, &TrackedCollider::collider);
}

// A transform is watched while some static shape of this world follows it; the others on the same
// object keep it watched when one goes.
void PhysicsWorld::Watch(Collider2D& collider, bool follow) {
    Transform& transform = collider.GetTransform();
    if (follow) {
        transform.SetWatcher(this);
        return;
    }
    if (transform.Watcher() != this) return;
    // Walked in place: a brick breaking asks this, and a list of its colliders would be made for it.
    for (const auto& component : collider.GetObject().Components()) {
        const auto* other = dynamic_cast<const Collider2D*>(component.get());
        if (!other || other == &collider || other->world_ != this || other->trackSlot_ < 0) continue;
        if (colliders_[static_cast<size_t>(other->trackSlot_)].followsTransform) return;
    }
    transform.SetWatcher(nullptr);
}

// Only raises flags, so many moves between two syncs cost one rebuild. Colliders on bodies get
// flagged too, but SyncColliders ignores that unless they follow the transform.
void PhysicsWorld::Moved(Transform& transform) {
    for (const Collider2D* collider : transform.GetObject().GetComponents<Collider2D>()) {
        if (collider->world_ == this && collider->trackSlot_ >= 0) {
            colliders_[static_cast<size_t>(collider->trackSlot_)].moved = true;
            syncPending_ = true;
        }
    }
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
    if (collider.trackSlot_ < 0) return;
    colliders_[static_cast<size_t>(collider.trackSlot_)].dirty = true;
    syncPending_ = true;
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    body.trackSlot_ = static_cast<int>(bodies_.size());
    bodies_.push_back({&body, &body.GetTransform(), body.GetTransform().Version()});
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    if (body.trackSlot_ >= 0) RemoveSlot(bodies_, body.trackSlot_, &TrackedBody::body);
}

void PhysicsWorld::BodyPlaced(Rigidbody2D& body) {
    if (body.trackSlot_ < 0) return;
    TrackedBody& e = bodies_[static_cast<size_t>(body.trackSlot_)];
    e.version = e.transform->Version();
}

void PhysicsWorld::SyncBodies() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        TrackedBody& e = bodies_[i];
        uint64_t version = e.transform->Version();
        if (version == e.version) continue;
        // Stored before following, so a position that is refused is not tried again until the
        // transform changes once more.
        e.version = version;
        e.body->FollowTransform();
    }
}

// A resting shape costs nothing per step: its transform tells the world when it moves, and a
// change to the shape marks it; only then are the flags looked at. The shapes on Box2D's bodies
// move with their bodies; instead their layers are compared (the static ones' layers are read
// when a pair forms, see FixtureOwner.h).
void PhysicsWorld::SyncColliders() {
    if (syncPending_) {
        // Lowered before the loop, so a mark made while shapes are being built is kept for the
        // next sync.
        syncPending_ = false;
        for (size_t i = 0; i < colliders_.size(); ++i) {
            TrackedCollider& e = colliders_[i];
            if (!e.dirty && !(e.followsTransform && e.moved)) continue;
            e.dirty = false;
            e.moved = false;
            e.layer = e.object->Layer();
            e.followsTransform = e.collider->BuildFixture();
            Watch(*e.collider, e.followsTransform);
        }
    }
    // Each entry is looked up through its trackSlot_, so a collider must have left onBodies_
    // before a sync that follows its removal from the world.
    for (Collider2D* collider : onBodies_) {
        TrackedCollider& e = colliders_[static_cast<size_t>(collider->trackSlot_)];
        if (e.object->Layer() == e.layer) continue;
        e.layer = e.object->Layer();
        collider->LayerChanged();
    }
}

void PhysicsWorld::FixtureOnBody(Collider2D& collider, bool on) {
    if (on) {
        onBodies_.push_back(&collider);
        return;
    }
    // Asking to remove a collider that is not listed does nothing. The last entry fills the gap,
    // so the order changes.
    auto found = std::find(onBodies_.begin(), onBodies_.end(), &collider);
    if (found == onBodies_.end()) return;
    *found = onBodies_.back();
    onBodies_.pop_back();
}

void PhysicsWorld::WriteBack() {
    for (TrackedBody& e : bodies_) {
        Rigidbody2D& body = *e.body;
        b2Body* b = body.body_;
        // Balls held by the grid solver have no Box2D body and are passed over here, as are static
        // and sleeping bodies.
        if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        Transform& t = body.GetTransform();
        Vec2 position = ToUnits(b->GetPosition());
        Vec3 old = t.Position();
        // Writes only real changes, and keeps the old z because Box2D knows only x and y.
        if (position.x != old.x || position.y != old.y) t.SetPosition({position.x, position.y, old.z});
        if (!body.fixedRotation_) {
            float degrees = ToDegrees(b->GetAngle());
            if (degrees != t.Rotation()) t.SetRotation(degrees);
        }
        // Takes over the version our own writes produced. Otherwise the next SyncBodies would take
        // them for an outside move and place the body again.
        e.version = t.Version();
    }
}

// Index loop over a copy of each event: handlers may switch colliders off, which records exits
// into the same buffer; those are delivered in this same pass, after everything before them.
void PhysicsWorld::Dispatch() {
    std::vector<ContactEvent>& events = recorder_->Events();
    for (size_t i = 0; i < events.size(); ++i) {
        ContactEvent event = events[i];
        dispatcher_->Dispatch(event);
    }
    // Emptied only after the whole pass, since the loop rereads size() to reach events added by
    // handlers.
    events.clear();
}

}  // namespace engine

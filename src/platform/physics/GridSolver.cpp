/*
 * Carries registered circles through one time step, bouncing them off boxes and turning contacts
 * into events. Step ends the contacts that have come apart, fixes where the moving boxes and
 * triggers stand, then moves the bodies one after another. Move asks FirstTouches for the next
 * hits, reflects the velocity and passes the hits to Touch, which keeps the list of open pairs.
 * Events found on the way wait in stepEvents_ to be sorted by time across bodies, while partings
 * go straight to events_ and so precede them. A body's gridSlot_ indexes both bodies_ and
 * measured_, which must change together.
 */
#include "platform/physics/GridSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SweptCircle.h"

namespace engine {
namespace {

// After a touch the circle is set this far off the surface, so its next sweep starts clear of it.
constexpr float kSkin = 2 * kTouchSlop;
// A pair farther apart than this has parted.
constexpr float kPartingGap = 4 * kTouchSlop;
// Touches this close together along a path count as one moment (two flush bricks, a pocket).
constexpr float kSameMoment = 1e-5f;

float DistanceToBox(Vec2 p, const Bounds2D& box) {
    return (p - ClosestPointOnBox(p, box)).Length();
}

// Fills the hole with the last item, so the list's order is not kept. An item that is not listed
// changes nothing, which lets ColliderLeft try its lists without knowing which one holds the
// collider.
template <typename T>
void SwapRemove(std::vector<T*>& list, const T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return;
    *found = list.back();
    list.pop_back();
}

}  // namespace

// Null also when the body has a second collider, even a trigger, or when its only one is not a
// circle.
CircleCollider2D* GridSolver::SolvableCircle(const Rigidbody2D& body) {
    if (body.GetBodyType() != BodyType::Dynamic) return nullptr;
    const auto colliders = body.GetObject().GetComponents<Collider2D>();
    if (colliders.size() != 1 || colliders[0]->IsTrigger()) return nullptr;
    return dynamic_cast<CircleCollider2D*>(colliders[0]);
}

// The empty measurement carries version 0, which makes Move measure the circle before its first
// sweep.
void GridSolver::AddBody(Rigidbody2D& body) {
    body.gridSlot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
    measured_.push_back({});
}

// The last body takes over the freed slot in both arrays: with three bodies, removing slot 0 moves
// slot 2 there. A body that is itself last is briefly given its own slot again, so the -1 has to
// be written after the swap. A second call finds -1 and does nothing.
void GridSolver::RemoveBody(Rigidbody2D& body) {
    if (body.gridSlot_ < 0) return;
    const auto slot = static_cast<size_t>(body.gridSlot_);
    bodies_[slot] = bodies_.back();
    bodies_[slot]->gridSlot_ = body.gridSlot_;
    bodies_.pop_back();
    measured_[slot] = measured_.back();
    measured_.pop_back();
    body.gridSlot_ = -1;
    if (body.gridCircle_) ColliderLeft(*body.gridCircle_);
}

void GridSolver::ShapeChanged(const Rigidbody2D& body) {
    if (body.gridSlot_ >= 0) measured_[static_cast<size_t>(body.gridSlot_)].version = 0;
}

void GridSolver::AddMover(Collider2D& collider) {
    movers_.push_back(&collider);
}

void GridSolver::AddTrigger(Collider2D& collider) {
    triggers_.push_back(&collider);
}

// Takes any kind of collider, since removing it from a list it is not in has no effect. Contacts
// are closed with an exit event, but a trigger overlap is dropped without one.
void GridSolver::ColliderLeft(const Collider2D& collider) {
    statics_.Remove(collider);
    SwapRemove(movers_, &collider);
    SwapRemove(triggers_, &collider);
    std::erase_if(overlapping_,
                  [&](const Overlapping& o) { return o.circle == &collider || o.trigger == &collider; });
    // In order: the partings are delivered as they were recorded, the pairs kept keep theirs.
    size_t kept = 0;
    for (size_t i = 0; i < touching_.size(); ++i) {
        Touching& pair = touching_[i];
        if (pair.circleKey == &collider || pair.otherKey == &collider) {
            // The circle may already be gone, and then there is no count to lower. Otherwise
            // gridTouching_ must stay equal to the circle's pairs in touching_, because Touch
            // skips its search when the count is zero.
            if (Collider2D* circle = pair.circle.Get()) --circle->gridTouching_;
            events_.push_back(Parting(pair));
        } else {
            // Kept pairs slide down over the removed ones; the test avoids moving a pair onto
            // itself while nothing has been removed yet.
            if (kept != i) touching_[kept] = std::move(pair);
            ++kept;
        }
    }
    touching_.erase(touching_.begin() + static_cast<std::ptrdiff_t>(kept), touching_.end());
}

// Looks at velocity alone: gravity and a pending force count only after a step has turned them
// into velocity.
bool GridSolver::AnythingMoves() const {
    return std::any_of(bodies_.begin(), bodies_.end(),
                       [](const Rigidbody2D* body) { return body->velocity_.SqrLength() > 0; });
}

void GridSolver::Step(float seconds, Vec2 gravity) {
    // Runs before the bodies move, so a pair that has come apart since its touch can begin again
    // in this same step.
    PartSeparated();
    stepEvents_.clear();
    PlaceMoversAndTriggers();
    for (Rigidbody2D* body : bodies_) {
        // Velocity is updated before the move, so this step already travels at the new speed. The
        // force is then cleared and acts for one step only; gravity is scaled per body and is not
        // divided by mass.
        body->velocity_ += (gravity * body->gravityScale_ + body->force_ / body->mass_) * seconds;
        body->force_ = {};
        Move(*body, seconds);
    }
    // Touches at one moment keep the order they were found in; a plain sort with that order as
    // the tie-break needs no buffer, where a stable sort would take one from the heap each step.
    std::sort(stepEvents_.begin(), stepEvents_.end(),
              [](const Timed& a, const Timed& b) { return a.t < b.t || (a.t == b.t && a.order < b.order); });
    for (const Timed& timed : stepEvents_) events_.push_back(timed.event);
}

void GridSolver::Move(Rigidbody2D& body, float seconds) {
    CircleCollider2D* circle = body.gridCircle_;
    Transform& transform = body.GetTransform();
    const Vec3 position = transform.Position();
    const bool solid = circle && circle->IsActiveAndEnabled();
    Vec2 velocity = body.velocity_;
    // Without an active circle there is nothing to sweep, so the body travels in a straight line
    // through everything and records no events.
    if (!solid) {
        const Vec2 moved = position.XY() + velocity * seconds;
        if (!(moved == position.XY())) transform.SetPosition({moved.x, moved.y, position.z});
        return;
    }
    Measured& measured = measured_[static_cast<size_t>(body.gridSlot_)];
    // Size and turned offset are measured again only if the transform has changed since the last
    // measurement; the position is added afresh below.
    if (measured.version != transform.Version()) {
        measured.turned = circle->TurnedShape();
        measured.version = transform.Version();
    }
    const Vec2 shapeCentre = position.XY() + measured.turned.centre;  // its WorldShape's
    const Vec2 offset = shapeCentre - position.XY();
    const float radius = measured.turned.radius;
    Vec2 centre = shapeCentre;
    float left = 1;  // of the step, still to travel
    for (int touches = 0; touches < kMaxTouchesPerStep && left > 0 && velocity.SqrLength() > 0; ++touches) {
        // The path covers only the time still left, and t is a fraction of this shortened path,
        // not of the whole step.
        const Vec2 path = velocity * (seconds * left);
        const float t = FirstTouches(*circle, centre, path, radius, hits_);
        if (hits_.empty()) {
            centre += path;
            break;
        }
        centre += path * t;
        // Hits of one moment are answered as one. Two flush bricks with normal (0, 1) sum to (0,
        // 2) and give a single bounce off (0, 1). A pocket with normals (1, 0) and (0, 1) gives
        // the diagonal, which turns a velocity of (-1, -1) into (1, 1).
        Vec2 sum;
        float depth = 0;
        for (const Hit& hit : hits_) {
            sum += hit.normal;
            depth = std::max(depth, hit.depth);
        }
        const float length = sum.Length();
        // Opposite normals can cancel to zero; the circle is then sent back the way it came.
        const Vec2 normal = length > 0 ? sum / length : -velocity.Normalized();
        centre += normal * depth;
        // Set off each struck box by exactly the skin: over a long path the touch point carries
        // the path's rounding, which would otherwise let a fast circle end up a hair inside.
        for (const Hit& hit : hits_) {
            const float gap = DistanceToBox(centre, hit.box) - radius;
            // Only pushes outward, and each box is measured from where the previous push left the
            // centre.
            if (gap < kSkin) centre += hit.normal * (kSkin - gap);
        }
        const Vec2 before = velocity;
        const float into = Vec2::Dot(velocity, normal);
        // Reflects only a velocity that heads into the surface; a circle already on its way out
        // keeps its course.
        if (into < 0) velocity -= normal * (2 * into);
        // Turns t into a time within the whole step. After a touch at 0.25, left is 0.75; a second
        // touch halfway along the rest happens at 1 - 0.75 + 0.75 * 0.5 = 0.625, and left drops to
        // 0.375.
        const float when = 1 - left + left * t;
        for (const Hit& hit : hits_) Touch(*circle, *hit.collider, hit, centre, radius, before, when);
        left *= 1 - t;
    }
    body.velocity_ = velocity;
    const Vec2 moved = centre - offset;
    if (!(moved == position.XY())) {
        transform.SetPosition({moved.x, moved.y, position.z});
        // The solver's own move changes position only, so the measurement is still good and takes
        // the new version; without this the circle would be measured again next step.
        measured.version = transform.Version();
    }
    // Triggers are tested against the final centre, not along the path.
    if (!stepTriggers_.empty()) OverlapTriggers(*circle, centre, radius);
}

float GridSolver::FirstTouches(const Collider2D& circle, Vec2 from, Vec2 path, float radius,
                               std::vector<Hit>& hits) {
    hits.clear();
    // Beyond the path's end at 1, so the first hit found always replaces it. If nothing is hit, 2
    // is returned and the caller goes by the empty list.
    float best = 2;
    // The layers are asked only once the path meets a box: most paths meet none, and asking means
    // a visit to the circle's object and the box's.
    int layer = -1;
    auto consider = [&](Collider2D* other, const Bounds2D& box, int otherLayer) {
        if (other == &circle) return;
        const auto hit = SweepCircle(from, path, radius, box);
        // A graze along a face or past a corner bends nothing.
        if (!hit || hit->t > best + kSameMoment || (hit->depth == 0 && Vec2::Dot(path, hit->normal) >= 0))
            return;
        if (layer < 0) layer = circle.Layer();
        if (!layers_.ShouldCollide(layer, otherLayer < 0 ? other->Layer() : otherLayer)) return;
        // With best at 0.5, a hit at 0.4 clears the list and starts a new one, a hit at 0.500005
        // joins it, and one at 0.6 was turned away above. A hit that joins leaves best as it was.
        if (hit->t < best - kSameMoment) {
            best = hit->t;
            hits.clear();
        }
        hits.push_back({other, box, hit->normal, hit->depth});
    };
    const Vec2 reach{radius + kSkin, radius + kSkin};
    const Vec2 to = from + path;
    // The box around the whole path, widened by radius and skin, so that the grid offers the boxes
    // the circle could reach from any point of it.
    const Bounds2D area{Vec2{std::min(from.x, to.x), std::min(from.y, to.y)} - reach,
                        Vec2{std::max(from.x, to.x), std::max(from.y, to.y)} + reach};
    statics_.Query(area, [&](const GridCollider::Entry& e) { consider(e.collider, e.box, -1); });
    for (const PlacedBox& mover : stepMovers_) consider(mover.collider, mover.box, mover.layer);
    return best;
}

// Opens a pair the first time two colliders meet. Further bounces off the same box add no event
// until PartSeparated or ColliderLeft has closed the pair.
void GridSolver::Touch(Collider2D& circle, Collider2D& other, const Hit& hit, Vec2 centre, float radius,
                       Vec2 velocityBefore, float t) {
    if (circle.gridTouching_ > 0) {
        for (const Touching& pair : touching_) {
            if (pair.circleKey == &circle && pair.otherKey == &other)
                return;  // still in contact: no new begin
        }
    }
    touching_.push_back({&circle, &other, &circle, &other, circle.LiveEpoch(), other.LiveEpoch()});
    ++circle.gridTouching_;
    const Rigidbody2D* otherBody = other.AttachedRigidbody();
    ContactEvent event{ContactKind::CollisionEnter,
                       &other,
                       &circle,
                       &other,
                       &circle,
                       other.LiveEpoch(),
                       circle.LiveEpoch(),
                       hit.normal,
                       {centre - hit.normal * (radius + kSkin), Vec2{}},
                       1,
                       otherBody ? otherBody->Velocity() : Vec2{},
                       velocityBefore};
    // The list's size before the push serves as the order number that settles equal times in Step.
    stepEvents_.push_back({t, static_cast<uint32_t>(stepEvents_.size()), event});
}

// A touch leaves the circle kSkin, two slops, off the surface, and a pair ends only beyond four.
// That margin keeps rounding from ending a contact that has just been made. A pair with a collider
// that no longer exists parts as well.
void GridSolver::PartSeparated() {
    std::vector<Touching>& kept = keptScratch_;
    kept.clear();
    for (Touching& pair : touching_) {
        Collider2D* circle = pair.circle.Get();
        Collider2D* other = pair.other.Get();
        bool parted = !circle || !other;
        if (!parted) {
            const ColliderShape shape = circle->WorldShape();
            parted = DistanceToBox(shape.centre, other->Bounds()) > shape.radius + kPartingGap;
        }
        if (parted) {
            if (circle) --circle->gridTouching_;
            events_.push_back(Parting(pair));
        } else {
            kept.push_back(pair);
        }
    }
    touching_.swap(kept);
}

// The keys and epochs stored when the touch began still identify the two colliders when the
// references have gone empty.
ContactEvent GridSolver::Parting(const Touching& pair) const {
    return {ContactKind::CollisionExit,
            pair.other,
            pair.circle,
            pair.otherKey,
            pair.circleKey,
            pair.otherEpoch,
            pair.circleEpoch,
            {},
            {},
            0,
            {},
            {}};
}

// Reports only the change from apart to overlapping. The pair is remembered while the overlap
// lasts, and forgotten without an event when it ends, so that coming back reports again.
void GridSolver::OverlapTriggers(Collider2D& circle, Vec2 centre, float radius) {
    const int layer = circle.Layer();
    for (const PlacedTrigger& placed : stepTriggers_) {
        Collider2D* trigger = placed.collider;
        if (!layers_.ShouldCollide(layer, placed.layer)) continue;
        const bool overlaps = placed.shape.OverlapsCircle(centre, radius);
        auto found = std::find_if(overlapping_.begin(), overlapping_.end(), [&](const Overlapping& o) {
            return o.circle == &circle && o.trigger == trigger;
        });
        if (overlaps && found == overlapping_.end()) {
            overlapping_.push_back({&circle, trigger});
            ContactEvent event{
                ContactKind::TriggerEnter, trigger, &circle, trigger, &circle, trigger->LiveEpoch(),
                circle.LiveEpoch(),        {},      {},      0,       {},      {}};
            // Time 1 is the end of the step, where the overlap was tested, so these events sort
            // after the touches made earlier on the way.
            stepEvents_.push_back({1, static_cast<uint32_t>(stepEvents_.size()), event});
        } else if (!overlaps && found != overlapping_.end()) {
            overlapping_.erase(found);
        }
    }
}

// Nothing a step's sweep meets moves or switches off during it: the contact hooks run after it.
void GridSolver::PlaceMoversAndTriggers() {
    // Colliders that are switched off are left out of this step's lists but stay registered, so
    // they take part again once they are active.
    stepMovers_.clear();
    for (Collider2D* mover : movers_) {
        if (mover->IsActiveAndEnabled()) stepMovers_.push_back({mover, mover->Bounds(), mover->Layer()});
    }
    stepTriggers_.clear();
    for (Collider2D* trigger : triggers_) {
        if (trigger->IsActiveAndEnabled())
            stepTriggers_.push_back({trigger, trigger->WorldShape(), trigger->Layer()});
    }
}

}  // namespace engine

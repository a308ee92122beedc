/*
 * Answers circle, point and ray queries from two sources: Box2D's world, and the grid of static
 * boxes for colliders that Box2D does not hold. The Box2D side gathers candidates through
 * callbacks working in metres, while the grid side works in world units throughout. Both filter by
 * layer mask before testing the exact shape. Grid boxes that Box2D also knows are skipped, so a
 * caller can combine the two answers without duplicates. Negative radii, rays without length or
 * direction, and values that are not finite give an empty result.
 */
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/PhysicsUnits.h"

namespace engine {
namespace {

bool OnLayers(const Collider2D& collider, uint32_t layerMask) {
    return (layerMask & PhysicsLayers::MaskOf(collider.Layer())) != 0;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Broad phase first (Box2D's fattened bounding boxes), then the exact shape.
class CircleQuery : public b2QueryCallback {
public:
    CircleQuery(Vec2 centre, float radius, uint32_t mask, bool firstOnly)
        : centre_(centre), radius_(radius), mask_(mask), firstOnly_(firstOnly) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(*fixture);
        if (!OnLayers(*collider, mask_) || !collider->WorldShape().OverlapsCircle(centre_, radius_))
            return true;
        found.push_back(collider);
        // Returning false ends Box2D's walk, so with firstOnly the result is whichever match came
        // up first, not the nearest.
        return !firstOnly_;
    }

    std::vector<Collider2D*> found;

private:
    Vec2 centre_;
    float radius_;
    uint32_t mask_;
    bool firstOnly_;
};

// Box2D reports fixtures in no particular order of distance. Returning the fraction shortens the
// ray to the hit just found, so a later report can only be nearer and the last one stored is the
// nearest.
class NearestRay : public b2RayCastCallback {
public:
    explicit NearestRay(uint32_t mask) : mask_(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(*fixture);
        if (!OnLayers(*collider, mask_)) return -1.0f;  // ignore it, keep looking
        hit.collider = collider;
        hit.point = ToUnits(point);
        // A direction of unit length, so unlike the point it needs no conversion from metres.
        hit.normal = {normal.x, normal.y};
        this->fraction = fraction;
        return fraction;  // only nearer hits from here on
    }

    RaycastHit2D hit;
    float fraction = 0.0f;

private:
    uint32_t mask_;
};

// A radius of 0 is allowed and asks about a single point. The bounding box also takes in colliders
// near its corners, outside the circle, which the exact test in ReportFixture drops.
std::vector<Collider2D*> RunCircle(const b2World& world, Vec2 centre, float radius, uint32_t mask,
                                   bool firstOnly) {
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0.0f) return {};
    CircleQuery query(centre, radius, mask, firstOnly);
    b2AABB box;
    box.lowerBound = ToMetres(centre - Vec2{radius, radius});
    box.upperBound = ToMetres(centre + Vec2{radius, radius});
    world.QueryAABB(&query, box);
    // A member of a local object is not moved out on return by itself, so the explicit move is
    // what avoids copying the list.
    return std::move(query.found);
}

// A box of the grid that Box2D's queries do not see, on the asked layers.
bool GridAlone(const GridCollider::Entry& e, uint32_t layerMask) {
    return !e.collider->IsInBox2D() && OnLayers(*e.collider, layerMask);
}

}  // namespace

std::vector<Collider2D*> QueryCircle(const b2World& world, Vec2 centre, float radius, uint32_t layerMask) {
    return RunCircle(world, centre, radius, layerMask, false);
}

Collider2D* QueryPoint(const b2World& world, Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> found = RunCircle(world, point, 0.0f, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

RaycastHit2D QueryRay(const b2World& world, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    Vec2 unit = direction.Normalized();
    // The checks on unit catch a direction that is zero or cannot be normalized, and an infinite
    // distance is refused because the ray needs a finite end point.
    if (!Finite(origin) || !Finite(unit) || unit.SqrLength() == 0.0f || !std::isfinite(distance) ||
        distance <= 0.0f) {
        return {};
    }
    NearestRay ray(layerMask);
    world.RayCast(&ray, ToMetres(origin), ToMetres(origin + unit * distance));
    // The fraction is a share of the ray's length and holds in metres and units alike: 0.25 of a
    // distance of 10 is 2.5 units.
    if (ray.hit) ray.hit.distance = ray.fraction * distance;
    return ray.hit;
}

// Matches are appended to `found`, whose earlier contents stay, so results from Box2D can already
// be in it.
void QueryGridCircle(const GridCollider& grid, Vec2 centre, float radius, uint32_t layerMask, bool firstOnly,
                     std::vector<Collider2D*>& found) {
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0.0f) return;
    const Vec2 reach{radius, radius};
    bool done = false;
    grid.Query({centre - reach, centre + reach}, [&](const GridCollider::Entry& e) {
        // The grid's walk cannot be stopped from here, so once `done` is set the remaining visits
        // return at once.
        if (done || !GridAlone(e, layerMask)) return;
        const ColliderShape box = ColliderShape::Box(e.box.Center(), e.box.Extents());
        // The grid has compared rectangles only. With radius 1, a box whose nearest corner lies
        // (0.9, 0.9) from the centre is inside the square but about 1.27 away, and is dropped
        // here.
        if (!box.OverlapsCircle(centre, radius)) return;
        found.push_back(e.collider);
        done = firstOnly;
    });
}

RaycastHit2D QueryGridRay(const GridCollider& grid, Vec2 origin, Vec2 direction, float distance,
                          uint32_t layerMask) {
    Vec2 unit = direction.Normalized();
    if (!Finite(origin) || !Finite(unit) || unit.SqrLength() == 0.0f || !std::isfinite(distance) ||
        distance <= 0.0f) {
        return {};
    }
    const Vec2 to = origin + unit * distance;
    const Bounds2D area{{std::min(origin.x, to.x), std::min(origin.y, to.y)},
                        {std::max(origin.x, to.x), std::max(origin.y, to.y)}};
    RaycastHit2D nearest;
    // The unit direction makes enter and exit plain distances. From (0, 0) along (1, 0), a box
    // with x from 2 to 3 and y from -1 to 1 gives enter 2, exit 3 and normal (-1, 0); the y axis
    // only has to contain the start.
    grid.Query(area, [&](const GridCollider::Entry& e) {
        if (!GridAlone(e, layerMask)) return;
        // Slabs: the ray enters the box when it is inside both axes' extents.
        float enter = 0;
        // Starting at the ray's length rules out a box that would be entered beyond its end.
        float exit = distance;
        Vec2 normal;
        const float start[2] = {origin.x, origin.y};
        const float step[2] = {unit.x, unit.y};
        const float low[2] = {e.box.min.x, e.box.min.y};
        const float high[2] = {e.box.max.x, e.box.max.y};
        bool entered = false;
        for (int axis = 0; axis < 2; ++axis) {
            if (step[axis] == 0) {
                // A ray parallel to this axis never changes its coordinate on it, so starting
                // outside the extent means a miss; this also avoids dividing by zero. The return
                // leaves this box only.
                if (start[axis] < low[axis] || start[axis] > high[axis]) return;
                continue;
            }
            float near = (low[axis] - start[axis]) / step[axis];
            float far = (high[axis] - start[axis]) / step[axis];
            // A ray travelling in the positive direction meets the low face, whose normal points
            // in the negative direction, and the other way round.
            const float side = step[axis] > 0 ? -1.0f : 1.0f;
            if (near > far) std::swap(near, far);
            // The later of the two entries counts, and its axis gives the struck face. From inside
            // the box both values are negative, so `entered` stays false.
            if (near > enter) {
                enter = near;
                normal = axis == 0 ? Vec2{side, 0} : Vec2{0, side};
                entered = true;
            }
            exit = std::min(exit, far);
        }
        if (!entered || enter > exit) return;  // missed, or started inside
        // At equal distances the box visited first is kept.
        if (nearest && enter >= nearest.distance) return;
        nearest.collider = e.collider;
        nearest.point = origin + unit * enter;
        nearest.normal = normal;
        nearest.distance = enter;
    });
    return nearest;
}

}  // namespace engine

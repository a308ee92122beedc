/*
 * Answers circle, point and ray questions against a Box2D world, taking and returning game units.
 * Circle and point queries share RunCircle, which collects candidates through CircleQuery; rays go
 * through NearestRay. Input that is not finite, a negative radius or an empty ray gives an empty
 * result before Box2D is asked.
 */
#include "platform/physics/PhysicsQueries.h"

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/PhysicsUnits.h"

namespace engine {
namespace {

// MaskOf gives 0 for a layer outside 0..31, so a collider on such a layer matches no mask.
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

    // Returning true tells Box2D to go on, false to stop. A rejected fixture must return true even
    // with firstOnly_, or the search would end before a real match.
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ColliderOf(*fixture);
        if (!OnLayers(*collider, mask_) || !collider->WorldShape().OverlapsCircle(centre_, radius_))
            return true;
        found.push_back(collider);
        return !firstOnly_;
    }

    std::vector<Collider2D*> found;

private:
    Vec2 centre_;
    float radius_;
    uint32_t mask_;
    bool firstOnly_;
};

class NearestRay : public b2RayCastCallback {
public:
    explicit NearestRay(uint32_t mask) : mask_(mask) {}

    // Box2D reports fixtures in no set order. Returning the fraction clips the ray there, so a
    // later report can only be nearer and the last one stored is the nearest.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(*fixture);
        if (!OnLayers(*collider, mask_)) return -1.0f;  // ignore it, keep looking
        hit.collider = collider;
        hit.point = ToUnits(point);
        hit.normal = {normal.x, normal.y};
        this->fraction = fraction;
        return fraction;  // only nearer hits from here on
    }

    RaycastHit2D hit;
    float fraction = 0.0f;

private:
    uint32_t mask_;
};

std::vector<Collider2D*> RunCircle(const b2World& world, Vec2 centre, float radius, uint32_t mask,
                                   bool firstOnly) {
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0.0f) return {};
    CircleQuery query(centre, radius, mask, firstOnly);
    // The box is in metres while the exact test stays in units. Centre (4, 2) with radius 1 gives
    // 1.5 to 2.5 by 0.5 to 1.5 metres.
    b2AABB box;
    box.lowerBound = ToMetres(centre - Vec2{radius, radius});
    box.upperBound = ToMetres(centre + Vec2{radius, radius});
    world.QueryAABB(&query, box);
    // A member of a local is not moved implicitly; without std::move the list would be copied.
    return std::move(query.found);
}

}  // namespace

std::vector<Collider2D*> QueryCircle(const b2World& world, Vec2 centre, float radius, uint32_t layerMask) {
    return RunCircle(world, centre, radius, layerMask, false);
}

// A circle of radius 0 is the point itself. Where several colliders cover it, the first one Box2D
// reports is returned.
Collider2D* QueryPoint(const b2World& world, Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> found = RunCircle(world, point, 0.0f, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

RaycastHit2D QueryRay(const b2World& world, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    Vec2 unit = direction.Normalized();
    if (!Finite(origin) || !Finite(unit) || unit.SqrLength() == 0.0f || !std::isfinite(distance) ||
        distance <= 0.0f) {
        return {};
    }
    NearestRay ray(layerMask);
    world.RayCast(&ray, ToMetres(origin), ToMetres(origin + unit * distance));
    // The fraction is the same in metres and units: 0.25 of a distance of 8 is 2 units.
    if (ray.hit) ray.hit.distance = ray.fraction * distance;
    return ray.hit;
}

}  // namespace engine

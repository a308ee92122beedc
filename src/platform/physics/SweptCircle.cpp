/*
 * Finds the first contact by treating the circle's centre as a point moving against the box grown
 * by the radius. SweepCircle clips the path against that grown box, then settles the hit as a
 * face, a corner or a start already inside. The grown box has square corners while the true
 * outline is rounded, so both corner cases are handed to SweepCorner, which may still report a
 * miss.
 */
#include "platform/physics/SweptCircle.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The earliest t in [0, 1] at which the centre is `radius` from `corner`, or nothing.
std::optional<SweptHit> SweepCorner(Vec2 from, Vec2 path, float radius, Vec2 corner) {
    const Vec2 m = from - corner;
    const float a = Vec2::Dot(path, path);
    const float b = Vec2::Dot(m, path);
    // Solves |m + path * t| = radius, that is a*t*t + 2*b*t + c = 0, and takes the smaller root as
    // the moment of entry. From (-3, 0) along (4, 0) with radius 1 and the corner at the origin: a
    // = 16, b = -12, c = 8, so t = (12 - 4) / 16 = 0.5.
    const float c = Vec2::Dot(m, m) - radius * radius;
    if (a <= 0 || b >= 0) return std::nullopt;  // standing still or moving away from the corner
    const float discriminant = b * b - a * c;
    if (discriminant < 0) return std::nullopt;
    // A centre already within the radius gives a negative root, which counts as a hit at the
    // start.
    const float t = std::max((-b - std::sqrt(discriminant)) / a, 0.0f);
    if (t > 1) return std::nullopt;
    const Vec2 at = from + path * t;
    const Vec2 away = at - corner;
    const float length = away.Length();
    if (length <= 0) return std::nullopt;
    return SweptHit{t, away / length, 0};
}

// Which side of the box's extent along one axis `value` lies: -1 below, +1 above, 0 within.
int Side(float value, float min, float max) {
    return value < min ? -1 : value > max ? 1 : 0;
}

// The circle starts within the grown box: touching, overlapping, or in a corner's empty part.
std::optional<SweptHit> FromInside(Vec2 from, Vec2 path, float radius, const Bounds2D& box) {
    const Vec2 nearest = ClosestPointOnBox(from, box);
    const Vec2 away = from - nearest;
    const float distance = away.Length();
    Vec2 normal;
    float depth = 0;
    if (distance > 0) {
        normal = away / distance;
        depth = radius - distance;
    } else {
        // The centre is inside the box: out through the nearest face.
        const float gaps[4] = {from.x - box.min.x, box.max.x - from.x, from.y - box.min.y,
                               box.max.y - from.y};
        const Vec2 faces[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        const int nearestFace = static_cast<int>(std::min_element(gaps, gaps + 4) - gaps);
        normal = faces[nearestFace];
        // The centre must travel to the face and then a full radius beyond it. In a box from 0 to
        // 10 on both axes, a centre at (2, 5) with radius 1 leaves through the left face with
        // depth 1 + 2 = 3.
        depth = radius + gaps[nearestFace];
    }
    // Deeper than the slop strikes whatever the direction; within the slop, only motion into the
    // box does.
    if (depth > kTouchSlop || (depth >= -kTouchSlop && Vec2::Dot(path, normal) < 0)) {
        return SweptHit{0, normal, std::max(depth, 0.0f)};
    }
    if (depth >= -kTouchSlop) return std::nullopt;  // touching and leaving
    const int sx = Side(from.x, box.min.x, box.max.x);
    const int sy = Side(from.y, box.min.y, box.max.y);
    // Only a corner's empty part should leave a real gap here, so a centre level with a face is no
    // hit.
    if (sx == 0 || sy == 0) return std::nullopt;
    return SweepCorner(from, path, radius, {sx < 0 ? box.min.x : box.max.x, sy < 0 ? box.min.y : box.max.y});
}

}  // namespace

// Needs box.min not to exceed box.max on either axis, as std::clamp requires.
Vec2 ClosestPointOnBox(Vec2 p, const Bounds2D& box) {
    return {std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y)};
}

std::optional<SweptHit> SweepCircle(Vec2 from, Vec2 path, float radius, const Bounds2D& box) {
    const Bounds2D grown{box.min - Vec2{radius, radius}, box.max + Vec2{radius, radius}};
    float enter = -kInfinity;
    float exit = kInfinity;
    int enterAxis = -1;
    const float start[2] = {from.x, from.y};
    const float step[2] = {path.x, path.y};
    const float low[2] = {grown.min.x, grown.min.y};
    const float high[2] = {grown.max.x, grown.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        // No motion on this axis would mean dividing by zero; the path either stays between the
        // two sides throughout or never gets there.
        if (step[axis] == 0) {
            if (start[axis] < low[axis] || start[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float near = (low[axis] - start[axis]) / step[axis];
        float far = (high[axis] - start[axis]) / step[axis];
        if (near > far) std::swap(near, far);
        // The centre is inside only once it has entered on both axes, so the latest entry counts,
        // and its axis names the face struck.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    if (enter > exit || exit < 0) return std::nullopt;
    // With exit not negative, an entry at or before zero means the centre starts inside the grown
    // box. A circle standing still also lands here, as enter stays at minus infinity.
    if (enter <= 0 || enterAxis < 0) return FromInside(from, path, radius, box);
    if (enter > 1) return std::nullopt;
    // From (-5, 0) along (8, 0) with radius 1 and a box from (0, -1) to (2, 1), the grown left
    // side is at -1, so enter = 4 / 8 = 0.5 and the left face is struck.
    const Vec2 at = from + path * enter;
    const int sx = Side(at.x, box.min.x, box.max.x);
    const int sy = Side(at.y, box.min.y, box.max.y);
    if (sx != 0 && sy != 0) {
        return SweepCorner(from, path, radius,
                           {sx < 0 ? box.min.x : box.max.x, sy < 0 ? box.min.y : box.max.y});
    }
    Vec2 normal;
    if (enterAxis == 0) {
        normal = {step[0] > 0 ? -1.0f : 1.0f, 0};
    } else {
        normal = {0, step[1] > 0 ? -1.0f : 1.0f};
    }
    return SweptHit{enter, normal, 0};
}

}  // namespace engine

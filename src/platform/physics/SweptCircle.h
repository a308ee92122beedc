#pragma once
// SweptCircle: when a moving circle first touches an axis-aligned box, exactly. The circle's
// centre moves along a straight path during a step; the box, grown by the radius with rounded
// corners, is what the centre must not enter. A face is struck with the face's normal, a corner
// with the normal from the corner to the centre. Pure geometry for the grid collider; world units.

#include <optional>

#include "platform/core/Vector.h"
#include "platform/physics/Bounds2D.h"

namespace engine {

struct SweptHit {
    float t = 0;      // fraction of the path travelled when the circle touches, 0..1
    Vec2 normal;      // unit, away from the box toward the circle's centre
    float depth = 0;  // how far the circle already reached into the box at t = 0 (0 otherwise)
};

// How close counts as touching: a circle this near a box and moving into it strikes it at once.
inline constexpr float kTouchSlop = 1e-4f;

// The first touch of the circle (centre `from`, radius `radius`) moving by `path` with `box`,
// or nothing. A circle that starts touching or overlapping the box strikes it at t = 0 if it is
// moving into it (or is in deeper than the slop); one moving away from it passes.
std::optional<SweptHit> SweepCircle(Vec2 from, Vec2 path, float radius, const Bounds2D& box);

// The box's point nearest to `p` (p itself when inside).
Vec2 ClosestPointOnBox(Vec2 p, const Bounds2D& box);

}  // namespace engine

#pragma once
// Axis-aligned rectangles used by the renderer and the UI: IntRect for pixel areas of images and
// the screen, FloatRect for layout rectangles in world or canvas units (y up: min is bottom-left).

#include <algorithm>

#include "platform/core/Vector.h"

namespace engine {

struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const IntRect&) const = default;
};

struct FloatRect {
    Vec2 min;
    Vec2 max;

    constexpr Vec2 Size() const { return max - min; }
    constexpr Vec2 Center() const { return (min + max) * 0.5f; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool operator==(const FloatRect&) const = default;
    // The overlap of two rectangles; empty (zero size at a's corner) when they do not meet.
    static FloatRect Intersect(const FloatRect& a, const FloatRect& b) {
        Vec2 lo{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
        Vec2 hi{std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)};
        return {lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)}};
    }
};

}  // namespace engine

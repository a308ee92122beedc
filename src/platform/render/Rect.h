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
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    // Whether the two share a pixel.
    constexpr bool Overlaps(const IntRect& o) const {
        return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    constexpr bool Inside(const IntRect& outer) const {
        return x >= outer.x && y >= outer.y && x + w <= outer.x + outer.w && y + h <= outer.y + outer.h;
    }
    // The overlap of two areas; empty (zero size) when they do not meet.
    static constexpr IntRect Intersect(const IntRect& a, const IntRect& b) {
        const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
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

/*
 * Checks the plain geometry of ColliderShape without a physics world: overlap with a circle,
 * placing, bounds and the test for usable numbers. The overlap cases form a table that runs
 * through one parameterised test, and each row's text becomes both its test name and its failure
 * message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/physics/ColliderShape.h"

namespace engine {
namespace {

struct OverlapCase {
    const char* what;
    ColliderShape shape;
    Vec2 centre;
    float radius;
    bool overlaps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OverlapCase.
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.what;
}

class ColliderShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ColliderShapeOverlap, MatchesTheExactGeometry) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(c.shape.OverlapsCircle(c.centre, c.radius), c.overlaps) << c.what;
}

// Box takes half sizes, so this one spans -0.5 to 0.5 on both axes.
const ColliderShape kUnitBox = ColliderShape::Box({0, 0}, {0.5f, 0.5f});
// Turned by 45 degrees, its tips lie on the axes at about 1.414, while its sides stay 1 from the
// centre.
const ColliderShape kDiamond = ColliderShape::Box({0, 0}, {1, 1}, 45.0f);

// Touching counts as overlap. The corner pair brackets the distance from (0.8, 0.8) to (0.5, 0.5),
// about 0.424. The circle at (1.2, 1.2) lies within the diamond's bounding box but about 0.7 from
// its side, beyond its radius of 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderShapeOverlap,
    ::testing::Values(OverlapCase{"circle inside box", kUnitBox, {0.1f, 0.1f}, 0.1f, true},
                      OverlapCase{"box inside circle", kUnitBox, {0, 0}, 5.0f, true},
                      OverlapCase{"touching the side", kUnitBox, {1.0f, 0}, 0.5f, true},
                      OverlapCase{"just off the side", kUnitBox, {1.01f, 0}, 0.5f, false},
                      OverlapCase{"near the corner, inside", kUnitBox, {0.8f, 0.8f}, 0.43f, true},
                      OverlapCase{"near the corner, outside", kUnitBox, {0.8f, 0.8f}, 0.42f, false},
                      OverlapCase{"diamond tip reaches", kDiamond, {1.9f, 0}, 0.5f, true},
                      OverlapCase{"diamond bounding box only", kDiamond, {1.2f, 1.2f}, 0.3f, false},
                      OverlapCase{"circles touching", ColliderShape::Circle({0, 0}, 1), {2, 0}, 1.0f, true},
                      OverlapCase{"circles apart", ColliderShape::Circle({0, 0}, 1), {2.01f, 0}, 1.0f, false},
                      OverlapCase{"point in box", kUnitBox, {0.5f, -0.5f}, 0.0f, true}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may not hold spaces or commas, so "circle inside box" becomes
        // "circle_inside_box". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(ColliderShape, PlacedTurnsOffsetAndAngle) {
    // The offset (1, 0) turned by 90 degrees is (0, 1), which added to (5, 5) gives (5, 6); the
    // angles add up to 100.
    ColliderShape placed = ColliderShape::Box({1, 0}, {1, 0.5f}, 10.0f).Placed({5, 5}, 90.0f);
    EXPECT_NEAR(placed.centre.x, 5.0f, 1e-5f);
    EXPECT_NEAR(placed.centre.y, 6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(placed.angleDegrees, 100.0f);
}

TEST(ColliderShape, BoundsOfATurnedBox) {
    // The quarter turn swaps the half sizes to (1, 2), so x runs from 2 - 1 to 2 + 1.
    Bounds2D b = ColliderShape::Box({2, 0}, {2, 1}, 90.0f).Bounds();
    EXPECT_NEAR(b.min.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.max.x, 3.0f, 1e-5f);
    EXPECT_NEAR(b.Extents().y, 2.0f, 1e-5f);
}

TEST(ColliderShape, UnusableNumbersAreCaught) {
    EXPECT_TRUE(kUnitBox.IsUsable());
    EXPECT_FALSE(ColliderShape::Box({0, 0}, {NAN, 1}).IsUsable());
    EXPECT_FALSE(ColliderShape::Circle({INFINITY, 0}, 1).IsUsable());
    EXPECT_FALSE(ColliderShape::Circle({0, 0}, -1).IsUsable());
    // This number is finite, yet a place so far out is refused too.
    EXPECT_FALSE(ColliderShape::Circle({2e6f, 0}, 1).IsUsable());
}

}  // namespace
}  // namespace engine

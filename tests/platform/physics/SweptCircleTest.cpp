/*
 * Runs SweepCircle over a table of strikes, moving a circle of one fixed size along a path near
 * one fixed box. Each row gives the expected outcome: hit or miss, the fraction of the path
 * covered, the surface normal and the starting overlap. The rows cover faces, corners, misses and
 * starts in contact. A circle that merely touches at the start hits only if it moves inwards,
 * while one that overlaps hits even when leaving.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/physics/SweptCircle.h"

namespace engine {
namespace {

// A 2x2 box at the origin and a circle of radius 0.5: the centre stops 1.5 from the middle of a
// face, or 0.5 from a corner.
constexpr Bounds2D kBox{{-1, -1}, {1, 1}};
constexpr float kRadius = 0.5f;
// Each component of a 45-degree unit vector, about 0.7071; half of it is the centre's x and y
// offset from a corner touched diagonally.
const float kDiagonal = std::sqrt(0.5f);

struct Strike {
    const char* what;
    Vec2 from;
    Vec2 path;
    bool hits;
    // Fraction of `path`, not a distance: from x = -3 along 4 units the centre stops at -1.5, so
    // 1.5 / 4 = 0.375.
    float t;
    Vec2 normal;
    // How far the start lies past the touching position: from x = -1.2 back to -1.5 is 0.3.
    float depth;
};

void PrintTo(const Strike& c, std::ostream* os) {
    *os << c.what;
}

class SweptCircleTable : public ::testing::TestWithParam<Strike> {};

TEST_P(SweptCircleTable, TouchesWhereTheGrownBoxSays) {
    const Strike& c = GetParam();
    const auto hit = SweepCircle(c.from, c.path, kRadius, kBox);
    // Must be an ASSERT: a wrong miss would otherwise go on to dereference an empty optional.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit->t, c.t, 1e-5f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-5f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-5f);
    EXPECT_NEAR(hit->depth, c.depth, 1e-5f);
    EXPECT_NEAR(hit->normal.Length(), 1.0f, 1e-6f);
}

// In "corner, from the side" the centre passes 0.3 above the corner, so it touches 0.4 before it
// (0.3, 0.4, 0.5 triangle): t = 1.6 / 4 = 0.4, normal (-0.8, 0.6).
INSTANTIATE_TEST_SUITE_P(
    FacesCornersAndStarts, SweptCircleTable,
    ::testing::Values(
        Strike{"left face, head on", {-3, 0}, {4, 0}, true, 0.375f, {-1, 0}, 0},
        Strike{"right face, head on", {3, 0}, {-4, 0}, true, 0.375f, {1, 0}, 0},
        Strike{"top face, falling", {0, 3}, {0, -4}, true, 0.375f, {0, 1}, 0},
        Strike{"bottom face, rising", {0.9f, -3}, {0, 4}, true, 0.375f, {0, -1}, 0},
        Strike{"left face, slanting", {-3, 0.5f}, {4, 0.4f}, true, 0.375f, {-1, 0}, 0},
        Strike{"face at its very end", {-3, 1}, {4, 0}, true, 0.375f, {-1, 0}, 0},
        Strike{"corner, along the diagonal",
               {-3, -3},
               {4, 4},
               true,
               (3 - 1 - 0.5f * kDiagonal) / 4,
               {-kDiagonal, -kDiagonal},
               0},
        Strike{"corner, from the side",
               {-3, 1.3f},
               {4, 0},
               true,
               (3 - 1 - std::sqrt(0.25f - 0.09f)) / 4,
               {-std::sqrt(0.25f - 0.09f) / 0.5f, 0.3f / 0.5f},
               0},
        Strike{"passes just over the top", {-3, 1.6f}, {6, 0}, false, 0, {}, 0},
        Strike{
            "cuts the grown box's corner but misses the round", {-2.45f, -0.45f}, {2, -2}, false, 0, {}, 0},
        Strike{"stops short", {-3, 0}, {1, 0}, false, 0, {}, 0},
        Strike{"standing still", {-3, 0}, {0, 0}, false, 0, {}, 0},
        Strike{"moving away", {-3, 0}, {-4, 0}, false, 0, {}, 0},
        Strike{"starts touching, moving in", {-1.5f, 0}, {1, 0}, true, 0, {-1, 0}, 0},
        Strike{"starts touching, moving out", {-1.5f, 0}, {-1, 0}, false, 0, {}, 0},
        Strike{"starts touching, sliding along", {-1.5f, 0}, {0, 1}, false, 0, {}, 0},
        Strike{"starts touching a corner, moving in",
               {-1 - 0.5f * kDiagonal, -1 - 0.5f * kDiagonal},
               {1, 1},
               true,
               0,
               {-kDiagonal, -kDiagonal},
               0},
        Strike{"starts overlapping", {-1.2f, 0}, {1, 0}, true, 0, {-1, 0}, 0.3f},
        Strike{"starts overlapping, moving out: pushed out all the same",
               {-1.2f, 0},
               {-1, 0},
               true,
               0,
               {-1, 0},
               0.3f},
        Strike{"centre inside: out through the nearest face", {0.8f, 0}, {0, 1}, true, 0, {1, 0}, 0.7f},
        Strike{
            "a thousand units in one step", {-1000, 0}, {2000, 0}, true, (1000 - 1.5f) / 2000, {-1, 0}, 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest rejects spaces and punctuation in test names; rows must still differ after
        // this replacement.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PhysicsScene.h"

namespace engine::physics_tests {
namespace {

std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> names;
    for (Collider2D* c : found) names.push_back(c->GetObject().Name());
    std::sort(names.begin(), names.end());
    return names;
}

using PhysicsOverlapQueries = PhysicsScene;

// The bomb's blast: a brick whose box reaches into the circle counts even with its centre
// outside; one whose bounding box reaches in but whose box does not is left out.
TEST_F(PhysicsOverlapQueries, CircleFindsShapesNotBoundingBoxes) {
    MakeBox({10.4f, 0}, {1, 1}, "EdgeInside");   // near edge at 9.9: 0.1 inside radius 10
    MakeBox({0, 10.6f}, {1, 1}, "EdgeOutside");  // near edge at 10.1
    // A 45-degree diamond whose bounding box corner pokes into the circle, its shape does not.
    Object& diamond = MakeBox({7.9f, 7.9f}, {2, 2}, "Diamond");
    diamond.GetTransform().SetRotation(45.0f);
    MakeBox({0, 0}, {1, 1}, "Centre");
    auto found = world.OverlapCircleAll({0, 0}, 10.0f);
    EXPECT_EQ(Names(found), (std::vector<std::string>{"Centre", "EdgeInside"}));
    Bounds2D box = diamond.GetComponent<Collider2D>()->Bounds();
    EXPECT_LT((box.min - Vec2{0, 0}).Length(), 10.0f) << "the diamond's bounding box does reach in";
}

TEST_F(PhysicsOverlapQueries, CircleFiltersByLayerAndSeesSwitchedOnShapesOnly) {
    constexpr int kCellLayer = 8;
    world.Layers().SetLayerName(kCellLayer, "Cell");
    Object& cell = MakeBox({1, 0}, {1, 1}, "Cell");
    cell.SetLayer(kCellLayer);
    MakeBox({-1, 0}, {1, 1}, "Wall");
    Object& broken = MakeBox({0, 1}, {1, 1}, "Broken");
    broken.SetLayer(kCellLayer);
    broken.SetActive(false);
    MakeBall({0, -1}, {0, 0}, 0.25f, "Ball").SetLayer(kCellLayer);
    uint32_t cells = world.Layers().GetMask({"Cell"});
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 3.0f, cells)), (std::vector<std::string>{"Ball", "Cell"}));
    EXPECT_EQ(Names(world.OverlapCircleAll({0, 0}, 3.0f)),
              (std::vector<std::string>{"Ball", "Cell", "Wall"}));
}

// Switching colliders off while walking the result (the blast breaks every brick it finds).
TEST_F(PhysicsOverlapQueries, ResultSurvivesSwitchingItsCollidersOff) {
    for (int i = 0; i < 50; ++i) MakeBox({i * 0.2f - 5.0f, 0}, {0.2f, 0.2f}, "Brick" + std::to_string(i));
    auto found = world.OverlapCircleAll({0, 0}, 2.0f);
    ASSERT_EQ(found.size(), 21u);
    for (Collider2D* c : found) c->GetObject().SetActive(false);
    EXPECT_TRUE(world.OverlapCircleAll({0, 0}, 2.0f).empty());
    EXPECT_EQ(world.OverlapCircleAll({0, 0}, 10.0f).size(), 29u);
}

TEST_F(PhysicsOverlapQueries, PointAndRay) {
    Object& brick = MakeBox({5, 0}, {2, 2}, "Brick");
    MakeBox({9, 0}, {2, 2}, "Behind");
    EXPECT_EQ(world.OverlapPoint({5.9f, 0.9f}), brick.GetComponent<Collider2D>());
    EXPECT_EQ(world.OverlapPoint({6.1f, 0}), nullptr);
    EXPECT_EQ(world.OverlapPoint({5, 0}, PhysicsLayers::MaskOf(3)), nullptr);

    RaycastHit2D hit = world.Raycast({0, 0}, {1, 0}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, brick.GetComponent<Collider2D>());
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 3.0f)) << "too short";
    EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 10.0f)) << "no direction";
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, -1.0f));
}

TEST_F(PhysicsOverlapQueries, UnusableQueriesFindNothing) {
    MakeBox({0, 0}, {2, 2}, "Brick");
    EXPECT_TRUE(world.OverlapCircleAll({0, 0}, -1.0f).empty());
    EXPECT_TRUE(world.OverlapCircleAll({NAN, 0}, 1.0f).empty());
    EXPECT_EQ(world.OverlapPoint({0, INFINITY}), nullptr);
    EXPECT_FALSE(world.Raycast({0, -5}, {0, 1}, NAN));
}

}  // namespace
}  // namespace engine::physics_tests

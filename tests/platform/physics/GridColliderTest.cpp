// The grid the solver files its static boxes in: which cells a box lies in, what a query reports
// (each box once, the large boxes always), how the grid grows, and what a removal leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/GridCollider.h"

namespace engine::physics_tests {
namespace {

class GridColliderTest : public ::testing::Test {
protected:
    // Files a box from `min` to `max` under its own collider, named `name`.
    Collider2D& File(const std::string& name, Vec2 min, Vec2 max) {
        Collider2D& collider = engine_.GetScene().CreateObject(name).AddComponent<BoxCollider2D>();
        grid_.Add(collider, {min, max});
        return collider;
    }
    // The names the query over `min`..`max` reports, in order of name; twice if reported twice.
    std::vector<std::string> Query(Vec2 min, Vec2 max) {
        std::vector<std::string> names;
        grid_.Query({min, max}, [&](const GridCollider::Entry& e) {
            names.push_back(e.collider ? e.collider->GetObject().Name() : "(empty slot)");
        });
        std::sort(names.begin(), names.end());
        return names;
    }
    using Names = std::vector<std::string>;

    Engine engine_;
    GridCollider grid_;
};

// Cells are one unit square: a brick of 0.8 from (0.6, 0.6) lies in the four cells around (1, 1).
TEST_F(GridColliderTest, ABoxIsFoundFromEveryCellItReachesAndOnlyOnce) {
    File("Brick", {0.6f, 0.6f}, {1.4f, 1.4f});
    for (Vec2 at : {Vec2{0.5f, 0.5f}, Vec2{1.5f, 0.5f}, Vec2{0.5f, 1.5f}, Vec2{1.5f, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        EXPECT_EQ(Query(at, at), Names{"Brick"});
    }
    EXPECT_EQ(Query({0, 0}, {3, 3}), Names{"Brick"}) << "an area over all four cells reports it once";
    EXPECT_EQ(Query({2.1f, 0.5f}, {2.9f, 1.5f}), Names{}) << "the cells beside it";
    EXPECT_EQ(Query({0.5f, -1.5f}, {1.5f, -0.5f}), Names{}) << "the cells below it";
}

// A query may report a box whose cells it touches without the box reaching into the area: the
// solver measures each box it is given. Only the cells decide.
TEST_F(GridColliderTest, AQueryReportsTheBoxesOfTheCellsItCovers) {
    File("Left", {0.1f, 0.1f}, {0.3f, 0.3f});
    File("Right", {0.7f, 0.1f}, {0.9f, 0.3f});
    File("Next", {1.1f, 0.1f}, {1.3f, 0.3f});
    EXPECT_EQ(Query({0.4f, 0.4f}, {0.6f, 0.6f}), (Names{"Left", "Right"})) << "same cell";
    EXPECT_EQ(Query({0.95f, 0.1f}, {1.05f, 0.2f}), (Names{"Left", "Next", "Right"})) << "across a cell edge";
    EXPECT_EQ(Query({1, 0}, {1, 0}), Names{"Next"}) << "a point on an edge is in the cell above and right";
}

// The grid grows to any box, negative coordinates and far away too, and keeps what it held.
TEST_F(GridColliderTest, GrowingTheGridKeepsEveryBoxInItsCells) {
    File("Home", {0.2f, 0.2f}, {0.8f, 0.8f});
    File("FarAway", {300.2f, -499.8f}, {300.8f, -499.2f});
    File("Behind", {-40.8f, -0.8f}, {-40.2f, -0.2f});
    EXPECT_EQ(Query({0.5f, 0.5f}, {0.5f, 0.5f}), Names{"Home"});
    EXPECT_EQ(Query({300.5f, -499.5f}, {300.5f, -499.5f}), Names{"FarAway"});
    EXPECT_EQ(Query({-40.5f, -0.5f}, {-40.5f, -0.5f}), Names{"Behind"});
    EXPECT_EQ(Query({-1000, -1000}, {1000, 1000}), (Names{"Behind", "FarAway", "Home"}));
    EXPECT_EQ(Query({5000, 5000}, {5001, 5001}), Names{}) << "an area past the grid";
}

// Walls span far more than eight cells: they are kept aside and every query looks at them.
TEST_F(GridColliderTest, LargeBoxesAreReportedToEveryQueryUntilRemoved) {
    Collider2D& wall = File("Wall", {-20, 10}, {20, 11});
    File("Brick", {0.2f, 0.2f}, {0.8f, 0.8f});
    EXPECT_EQ(Query({0.5f, 0.5f}, {0.5f, 0.5f}), (Names{"Brick", "Wall"}));
    EXPECT_EQ(Query({-900, -900}, {-899, -899}), Names{"Wall"});
    grid_.Remove(wall);
    EXPECT_EQ(Query({0.5f, 0.5f}, {0.5f, 0.5f}), Names{"Brick"});
    EXPECT_EQ(Query({-900, -900}, {-899, -899}), Names{});
}

// A removed box leaves every cell it was in; its slot is taken by the next box, which is found in
// its own cells only; removing what is not filed does nothing.
TEST_F(GridColliderTest, ARemovedBoxLeavesEveryCellAndItsSlotServesTheNextBox) {
    Collider2D& broken = File("Broken", {0.6f, 0.6f}, {1.4f, 1.4f});
    File("Neighbour", {1.6f, 0.6f}, {2.4f, 1.4f});
    grid_.Remove(broken);
    EXPECT_EQ(Query({0, 0}, {1.9f, 1.9f}), Names{"Neighbour"});
    File("New", {5.2f, 5.2f}, {5.8f, 5.8f});
    EXPECT_EQ(Query({0, 0}, {1.9f, 1.9f}), Names{"Neighbour"}) << "the reused slot is not in the old cells";
    EXPECT_EQ(Query({5.5f, 5.5f}, {5.5f, 5.5f}), Names{"New"});
    grid_.Remove(broken);
    Collider2D& never = engine_.GetScene().CreateObject("Never").AddComponent<BoxCollider2D>();
    grid_.Remove(never);
    EXPECT_EQ(Query({-100, -100}, {100, 100}), (Names{"Neighbour", "New"}));
    grid_.Add(broken, {{0.6f, 0.6f}, {1.4f, 1.4f}});
    EXPECT_EQ(Query({0.5f, 0.5f}, {0.5f, 0.5f}), Names{"Broken"})
        << "filed again, as a brick switched back on";
}

}  // namespace
}  // namespace engine::physics_tests

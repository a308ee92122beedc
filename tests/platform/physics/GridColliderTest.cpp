// The grid the solver files its static boxes in: what a query reports (each box reaching into its
// area, once, and no other), how the grid grows, and what a removal leaves, in any order.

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

// A brick of 0.8 from (0.6, 0.6) straddles four cells: any area touching it finds it, once.
TEST_F(GridColliderTest, AQueryReportsEveryBoxReachingIntoItsAreaOnce) {
    File("Brick", {0.6f, 0.6f}, {1.4f, 1.4f});
    struct Case {
        Vec2 min, max;
        Names found;
        const char* what;
    };
    const Case cases[] = {
        {{1, 1}, {1, 1}, {"Brick"}, "a point inside"},
        {{0.7f, 0.7f}, {0.7f, 0.7f}, {"Brick"}, "a point inside, in another cell"},
        {{1.3f, 1.3f}, {1.3f, 1.3f}, {"Brick"}, "a point inside, in a third cell"},
        {{0.6f, 0.6f}, {0.6f, 0.6f}, {"Brick"}, "its corner: touching counts"},
        {{0, 0}, {3, 3}, {"Brick"}, "an area over all its cells"},
        {{0.5f, 0.5f}, {0.55f, 0.55f}, {}, "beside its corner, in one of its cells"},
        {{2.1f, 0.5f}, {2.9f, 1.5f}, {}, "the cells beside it"},
        {{0.5f, -1.5f}, {1.5f, -0.5f}, {}, "the cells below it"},
    };
    for (const Case& c : cases) EXPECT_EQ(Query(c.min, c.max), c.found) << c.what;
}

// Each box is filed by its centre; a query still finds a box whose centre lies cells away.
TEST_F(GridColliderTest, ABoxIsFoundFarFromItsCentre) {
    File("Long", {0.1f, 0.4f}, {3.9f, 0.6f});
    File("Tall", {5.4f, -1.9f}, {5.6f, 1.9f});
    EXPECT_EQ(Query({0.15f, 0.5f}, {0.15f, 0.5f}), Names{"Long"})
        << "its left end, two cells from its centre";
    EXPECT_EQ(Query({3.85f, 0.45f}, {3.85f, 0.45f}), Names{"Long"}) << "its right end";
    EXPECT_EQ(Query({5.5f, -1.85f}, {5.5f, -1.85f}), Names{"Tall"}) << "its bottom end";
    EXPECT_EQ(Query({0, 1}, {6, 1.2f}), Names{"Tall"}) << "an area across both, touching one";
}

// Only the boxes themselves decide, not the cells they share with the area.
TEST_F(GridColliderTest, AQueryNeverReportsABoxOutsideItsArea) {
    File("Left", {0.1f, 0.1f}, {0.3f, 0.3f});
    File("Right", {0.7f, 0.1f}, {0.9f, 0.3f});
    File("Next", {1.1f, 0.1f}, {1.3f, 0.3f});
    EXPECT_EQ(Query({0.4f, 0.1f}, {0.6f, 0.6f}), Names{}) << "the gap between two boxes of one cell";
    EXPECT_EQ(Query({0.95f, 0.1f}, {1.05f, 0.2f}), Names{}) << "the gap across a cell edge";
    EXPECT_EQ(Query({0.85f, 0.1f}, {1.15f, 0.2f}), (Names{"Next", "Right"})) << "over that gap";
    EXPECT_EQ(Query({1.1f, 0.1f}, {1.1f, 0.1f}), Names{"Next"}) << "a corner";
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
    for (float y = -560; y <= 60; y += 0.5f) {
        ASSERT_EQ(Query({-5000, y}, {-4999, y}), Names{}) << "an area left of the grid at " << y;
        ASSERT_EQ(Query({5000, y}, {5001, y}), Names{}) << "an area right of the grid at " << y;
    }
}

// A row of 150 cells, a small box in each: any stretch of it, across the ends of the grid's
// 64-cell words too, finds exactly the boxes along it, before and after every other one left.
TEST_F(GridColliderTest, AnyStretchOfALongRowFindsExactlyItsBoxes) {
    std::vector<Collider2D*> boxes;
    for (int x = 0; x < 150; ++x) {
        const float centre = static_cast<float>(x) + 0.5f;
        boxes.push_back(&File("B" + std::to_string(1000 + x), {centre - 0.2f, 0.3f}, {centre + 0.2f, 0.7f}));
    }
    auto expected = [&](int first, int last, bool everyOther) {
        Names names;
        for (int x = std::max(first, 0); x <= std::min(last, 149); ++x) {
            if (!everyOther || x % 2 == 0) names.push_back("B" + std::to_string(1000 + x));
        }
        return names;
    };
    const std::pair<int, int> stretches[] = {{0, 0},    {60, 70},   {63, 64},   {64, 64},  {0, 149},
                                             {-20, 10}, {120, 200}, {127, 128}, {30, 100}, {100, 140}};
    for (bool everyOther : {false, true}) {
        if (everyOther) {
            for (int x = 1; x < 150; x += 2) grid_.Remove(*boxes[static_cast<size_t>(x)]);
        }
        for (const auto& [first, last] : stretches) {
            // From the middle of the first box to the middle of the last one.
            EXPECT_EQ(
                Query({static_cast<float>(first) + 0.5f, 0.5f}, {static_cast<float>(last) + 0.5f, 0.5f}),
                expected(first, last, everyOther))
                << "cells " << first << " to " << last << (everyOther ? ", every other box gone" : "");
        }
    }
}

// A cell can take any number of boxes: those past its first room move elsewhere in the grid with
// the cell's others, and every box, there and in the cells around, stays found until removed.
TEST_F(GridColliderTest, ACrowdedCellKeepsEveryBoxAsItFills) {
    File("Left", {-0.8f, 0.2f}, {-0.2f, 0.8f});
    File("Right", {1.2f, 0.2f}, {1.8f, 0.8f});
    std::vector<Collider2D*> crowd;
    Names all{"Left", "Right"};
    for (int i = 0; i < 9; ++i) {
        const float x = 0.1f + 0.1f * static_cast<float>(i);
        crowd.push_back(&File("C" + std::to_string(i), {x - 0.04f, 0.46f}, {x + 0.04f, 0.54f}));
        all.push_back("C" + std::to_string(i));
        std::sort(all.begin(), all.end());
        ASSERT_EQ(Query({-1, 0}, {2, 1}), all) << "with " << i + 1 << " boxes in the cell";
    }
    EXPECT_EQ(Query({0.5f, 0.5f}, {0.5f, 0.5f}), Names{"C4"});
    for (int i : {0, 8, 4}) grid_.Remove(*crowd[static_cast<size_t>(i)]);
    EXPECT_EQ(Query({-1, 0}, {2, 1}), (Names{"C1", "C2", "C3", "C5", "C6", "C7", "Left", "Right"}));
    File("Again", {0.46f, 0.46f}, {0.54f, 0.54f});
    EXPECT_EQ(Query({0.5f, 0.5f}, {0.5f, 0.5f}), Names{"Again"});
}

// Walls span far more than a few cells: they are kept aside, found from anywhere along them.
TEST_F(GridColliderTest, LargeBoxesAreFoundAlongTheirWholeLengthUntilRemoved) {
    Collider2D& wall = File("Wall", {-20, 10}, {20, 11});
    File("Brick", {0.2f, 10.2f}, {0.8f, 10.8f});
    EXPECT_EQ(Query({0.5f, 10.5f}, {0.5f, 10.5f}), (Names{"Brick", "Wall"}));
    EXPECT_EQ(Query({-19.5f, 10.5f}, {-19.5f, 10.5f}), Names{"Wall"}) << "its far end";
    EXPECT_EQ(Query({-900, -900}, {-899, -899}), Names{});
    grid_.Remove(wall);
    EXPECT_EQ(Query({-30, 0}, {30, 20}), Names{"Brick"});
}

// A removed box is no longer found; its slot is taken by the next box, which is found in its
// own place only; removing what is not filed does nothing.
TEST_F(GridColliderTest, ARemovedBoxIsGoneAndItsSlotServesTheNextBox) {
    Collider2D& broken = File("Broken", {0.6f, 0.6f}, {1.4f, 1.4f});
    File("Neighbour", {1.6f, 0.6f}, {2.4f, 1.4f});
    grid_.Remove(broken);
    EXPECT_FALSE(grid_.Contains(broken));
    EXPECT_EQ(Query({0, 0}, {1.9f, 1.9f}), Names{"Neighbour"});
    File("New", {5.2f, 5.2f}, {5.8f, 5.8f});
    EXPECT_EQ(Query({0, 0}, {1.9f, 1.9f}), Names{"Neighbour"}) << "the reused slot is not in the old place";
    EXPECT_EQ(Query({5.5f, 5.5f}, {5.5f, 5.5f}), Names{"New"});
    grid_.Remove(broken);
    Collider2D& never = engine_.GetScene().CreateObject("Never").AddComponent<BoxCollider2D>();
    grid_.Remove(never);
    EXPECT_EQ(Query({-100, -100}, {100, 100}), (Names{"Neighbour", "New"}));
    GridCollider other;
    Collider2D& elsewhere = engine_.GetScene().CreateObject("Elsewhere").AddComponent<BoxCollider2D>();
    other.Add(elsewhere, {{0.2f, 0.2f}, {0.8f, 0.8f}});
    grid_.Remove(elsewhere);
    EXPECT_EQ(Query({-100, -100}, {100, 100}), (Names{"Neighbour", "New"})) << "a box of another grid";
    EXPECT_TRUE(other.Contains(elsewhere));
    EXPECT_FALSE(grid_.Contains(elsewhere));
    grid_.Add(broken, {{0.6f, 0.6f}, {1.4f, 1.4f}});
    EXPECT_EQ(Query({1, 1}, {1, 1}), Names{"Broken"}) << "filed again, as a brick switched back on";
}

// Bricks leave in any order, several from one cell, one aside among them: each removal takes
// that brick alone and every other stays found where it lies.
TEST_F(GridColliderTest, RemovalInAnyOrderKeepsEveryOtherBox) {
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}, {3, 0, 6, 1, 5, 2, 4}, {1, 3, 5, 0, 2, 4, 6}};
    for (const std::vector<int>& order : orders) {
        GridCollider grid;
        std::vector<Collider2D*> boxes;
        std::vector<Vec2> centres;
        for (int i = 0; i < 7; ++i) {
            // Four small boxes in the cell at the origin, two next to it, one wall.
            const Vec2 centre = i < 4   ? Vec2{0.2f + 0.2f * i, 0.5f}
                                : i < 6 ? Vec2{1.5f, 0.2f + 0.5f * (i - 4)}
                                        : Vec2{0, -5};
            const Vec2 half = i < 6 ? Vec2{0.05f, 0.05f} : Vec2{30, 0.5f};
            boxes.push_back(
                &engine_.GetScene().CreateObject("Box" + std::to_string(i)).AddComponent<BoxCollider2D>());
            centres.push_back(centre);
            grid.Add(*boxes.back(), {centre - half, centre + half});
        }
        std::vector<bool> filed(boxes.size(), true);
        for (int gone : order) {
            grid.Remove(*boxes[static_cast<size_t>(gone)]);
            filed[static_cast<size_t>(gone)] = false;
            for (size_t i = 0; i < boxes.size(); ++i) {
                int found = 0;
                grid.Query({centres[i], centres[i]},
                           [&](const GridCollider::Entry& e) { found += e.collider == boxes[i]; });
                EXPECT_EQ(found, filed[i] ? 1 : 0) << "box " << i << " after box " << gone << " left";
                EXPECT_EQ(grid.Contains(*boxes[i]), filed[i]);
            }
        }
    }
}

}  // namespace
}  // namespace engine::physics_tests

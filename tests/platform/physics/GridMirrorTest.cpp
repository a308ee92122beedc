// With the grid solver on, the static boxes the balls break live in its grid alone: Box2D gets
// copies only of the boxes a body it moves could meet, and the area and ray queries find the
// boxes only the grid holds as they find Box2D's shapes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/core/Object.h"

namespace engine::physics_tests {
namespace {

constexpr int kBrickLayer = 8;
constexpr int kBallLayer = 9;
constexpr int kPickupLayer = 10;
constexpr int kBottomLayer = 12;

class GridMirror : public PhysicsScene {
protected:
    GridMirror() {
        world.SetGridCircles(true);
        // As the game scene has them: pickups meet the bottom wall only.
        for (int layer = 0; layer < PhysicsLayers::kCount; ++layer)
            world.Layers().SetLayerCollision(kPickupLayer, layer, layer == kBottomLayer);
    }

    Object& Brick(Vec2 at, const std::string& name = "Brick") {
        Object& brick = MakeBox(at, {0.8f, 0.8f}, name);
        brick.SetLayer(kBrickLayer);
        return brick;
    }
    // A falling dynamic body Box2D moves: a trigger circle, as a pickup.
    Object& Pickup(Vec2 at) {
        Object& pickup = GetScene().CreateObject("Pickup");
        pickup.SetLayer(kPickupLayer);
        pickup.GetTransform().SetPosition(at);
        pickup.AddComponent<Rigidbody2D>().SetVelocity({0, -10});
        auto& circle = pickup.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.5f);
        circle.SetTrigger(true);
        return pickup;
    }
    // A solid box Box2D moves, on the default layer that meets every other.
    Object& Crate(Vec2 at, Vec2 velocity) {
        Object& crate = GetScene().CreateObject("Crate");
        crate.GetTransform().SetPosition(at);
        crate.AddComponent<Rigidbody2D>().SetVelocity(velocity);
        crate.AddComponent<BoxCollider2D>().SetSize({1, 1});
        crate.AddComponent<ContactLog>();
        return crate;
    }
    static bool InBox2D(Object& o) { return o.GetComponent<Collider2D>()->IsInBox2D(); }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> names;
        for (const Collider2D* c : found) names.push_back(c->GetObject().Name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(GridMirror, BricksOnlyBallsMeetHaveNoCopyInBox2D) {
    Object& brick = Brick({0, 3});
    Log(brick).onEnter = [&brick](const Collision2D&) { brick.SetActive(false); };
    Object& ball = MakeBall({0, 0}, {0, 30}, 0.4f);
    ball.SetLayer(kBallLayer);
    world.SyncTransforms();
    EXPECT_TRUE(brick.GetComponent<Collider2D>()->IsInWorld());
    EXPECT_FALSE(InBox2D(brick));
    EXPECT_EQ(world.ShapeCount(), 0);
    Step(10);
    EXPECT_EQ(Log(ball).Count("enter"), 1) << "the grid alone bounces the ball";
    EXPECT_FALSE(brick.GetComponent<Collider2D>()->IsInWorld()) << "broken";
    EXPECT_LT(Body(ball).Velocity().y, 0.0f);
}

TEST_F(GridMirror, ABodyBox2DMovesGetsCopiesOfTheBoxesOnTheLayersItMeets) {
    Object& brick = Brick({0, 3});
    Object& bottom = MakeBox({0, -10}, {20, 1}, "Bottom");
    bottom.SetLayer(kBottomLayer);
    Step();
    EXPECT_FALSE(InBox2D(bottom));
    Object& pickup = Pickup({0, -5});
    Step();
    EXPECT_TRUE(InBox2D(bottom)) << "the pickup's layer meets the bottom's";
    EXPECT_FALSE(InBox2D(brick)) << "but not the bricks'";
    EXPECT_EQ(world.ShapeCount(), 2);
    pickup.SetActive(false);
    Object& crate = Crate({0, 0}, {0, 20});
    Step();
    EXPECT_TRUE(InBox2D(brick)) << "the crate meets every layer";
    Step(20);
    ASSERT_EQ(Log(crate).Count("enter"), 1);
    EXPECT_EQ(Log(crate).First("enter")->other, "Brick");
    EXPECT_LT(At(crate).y, 2.0f) << "stopped below the brick, not through it";
    EXPECT_EQ(Log(brick).Count("enter"), 1);
    Object& later = Brick({5, 3}, "Later");
    Step();
    EXPECT_TRUE(InBox2D(later)) << "a brick built after the crate came gets its copy at once";
}

// Every query answers the same whether a brick lives in the grid alone or in Box2D too: found
// once, by its exact shape, on the asked layers only.
TEST_F(GridMirror, QueriesFindBricksWhereverTheyLive) {
    Brick({0, 0}, "Centre");
    Brick({2, 0}, "Right");
    Object& other = MakeBox({1, 1.5f}, {0.8f, 0.8f}, "OtherLayer");
    other.SetLayer(3);
    const uint32_t bricks = PhysicsLayers::MaskOf(kBrickLayer);
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "with copies in Box2D" : "in the grid alone");
        if (mirrored) Crate({50, 50}, {0, 0});
        world.SyncTransforms();
        ASSERT_EQ(InBox2D(*GetScene().Find("Centre")), mirrored);
        EXPECT_EQ(Names(world.OverlapCircleAll({1, 0}, 0.7f, bricks)),
                  (std::vector<std::string>{"Centre", "Right"}));
        EXPECT_EQ(Names(world.OverlapCircleAll({1, 0.5f}, 0.75f)),
                  (std::vector<std::string>{"Centre", "OtherLayer", "Right"}));
        EXPECT_EQ(Names(world.OverlapCircleAll({1, 0.5f}, 0.75f, bricks)),
                  (std::vector<std::string>{"Centre", "Right"}));
        EXPECT_EQ(Names(world.OverlapCircleAll({0.9f, 0.9f}, 0.6f, bricks)), std::vector<std::string>{})
            << "the circle's bounding box reaches over a brick's corner, the circle does not";
        Collider2D* point = world.OverlapPoint({2.1f, 0.3f}, bricks);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetObject().Name(), "Right");
        EXPECT_EQ(world.OverlapPoint({1, 0}, bricks), nullptr);
        const RaycastHit2D hit = world.Raycast({-5, 0.1f}, {1, 0}, 20, bricks);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GetObject().Name(), "Centre") << "the nearer";
        EXPECT_NEAR(hit.distance, 4.6f, 1e-3f);
        EXPECT_NEAR(hit.point.x, -0.4f, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
        const RaycastHit2D down = world.Raycast({2, 5}, {0, -1}, 20, bricks);
        ASSERT_TRUE(down);
        EXPECT_EQ(down.collider->GetObject().Name(), "Right");
        EXPECT_NEAR(down.normal.y, 1.0f, 1e-4f);
        EXPECT_FALSE(world.Raycast({-5, 0.1f}, {1, 0}, 4, bricks)) << "short of the bricks";
        const RaycastHit2D fromInside = world.Raycast({0, 0}, {1, 0}, 20, bricks);
        ASSERT_TRUE(fromInside);
        EXPECT_EQ(fromInside.collider->GetObject().Name(), "Right")
            << "a ray starting inside a brick passes it";
    }
}

}  // namespace
}  // namespace engine::physics_tests

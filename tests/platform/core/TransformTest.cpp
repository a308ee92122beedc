/*
 * Builds small scenes and checks how a transform combines its own placement with its parent's, and
 * how moves show up through version numbers and a watcher. Expected positions are worked out by
 * hand: scale first, then rotation in degrees, then translation. The reference test runs a whole
 * engine for one frame, since a destroyed object stays alive until the frame ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace {

// Compares x and y only, so a wrong z passes unnoticed. The tolerance absorbs float rounding from
// the rotations.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(Transform, ChildrenFollowParentPositionRotationAndScale) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("Grid");
    auto& brick = scene.CreateObject("Cell_1_0", &parent.GetTransform());
    brick.GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetLocalPosition({0, 25, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The child's x of 1 is doubled by the scale and shifted by (0, 25), giving (2, 25). After the
    // turn the scaled offset (2, 0) becomes (0, 2), giving (0, 27).
    ExpectNear(brick.GetTransform().Position(), {2, 25, 0});
    parent.GetTransform().SetLocalRotation(90);
    ExpectNear(brick.GetTransform().Position(), {0, 27, 0});
    EXPECT_FLOAT_EQ(brick.GetTransform().Rotation(), 90.0f);
}

// A child placed in world terms goes where it is put however its parent moved, turned or was
// scaled since the last placement, and reading a world point back agrees.
TEST(Transform, AWorldPlacementUnderAParentThatChangedLandsWhereAsked) {
    engine::Scene scene;
    auto& holder = scene.CreateObject("Balls");
    auto& ball = scene.CreateObject("Ball", &holder.GetTransform());
    engine::Transform& parent = holder.GetTransform();
    engine::Transform& child = ball.GetTransform();
    child.SetPosition({3, 4, 0});
    ExpectNear(child.Position(), {3, 4, 0});
    // The changes pile up, as each runs on the state the one before left behind: after the third
    // the parent is shifted, turned and unevenly scaled at once. The last gives the child a
    // grandparent.
    const std::vector<std::function<void()>> changes = {
        [&] {
            parent.SetLocalPosition({10, -5, 0});
        },
        [&] { parent.SetLocalRotation(90); },
        [&] {
            parent.SetLocalScale({2, 0.5f, 1});
        },
        [&] { holder.GetTransform().SetParent(&scene.CreateObject("Moved").GetTransform()); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i]();
        child.SetPosition({3, 4, 0});
        ExpectNear(child.Position(), {3, 4, 0});
        ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 0})), {1, 2, 0});
        ExpectNear(parent.TransformPoint(child.LocalPosition()), {3, 4, 0});
    }
}

TEST(Transform, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 5, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    auto& kept = scene.CreateObject("Kept");
    // With the parent at (10, 5) and scale 2, the local position must become ((14 - 10) / 2, (9 -
    // 5) / 2) = (2, 2), and the local scale must halve for the world scale to stay 1.
    kept.GetTransform().SetLocalPosition({14, 9, 0});
    uint64_t before = kept.GetTransform().Version();
    kept.GetTransform().SetParent(&parent.GetTransform());
    ExpectNear(kept.GetTransform().Position(), {14, 9, 0});
    ExpectNear(kept.GetTransform().LocalPosition(), {2, 2, 0});
    EXPECT_NEAR(kept.GetTransform().LossyScale().x, 1.0f, 1e-5f);
    EXPECT_GT(kept.GetTransform().Version(), before);

    auto& local = scene.CreateObject("Local");
    local.GetTransform().SetLocalPosition({1, 1, 0});
    // Passing false keeps the local numbers instead, so the object jumps in the world to (1 * 2 +
    // 10, 1 * 2 + 5) = (12, 7).
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(local.GetTransform().Position(), {12, 7, 0});
    EXPECT_EQ(parent.GetTransform().ChildCount(), 2);
    EXPECT_EQ(local.GetTransform().SiblingIndex(), 1);
}

TEST(Transform, ParentChangeBumpsEveryDescendantsVersion) {
    engine::Scene scene;
    auto& root = scene.CreateObject("Root");
    auto& leaf = scene.CreateObject("Leaf", &scene.CreateObject("Mid", &root.GetTransform()).GetTransform());
    uint64_t before = leaf.GetTransform().Version();
    root.GetTransform().SetLocalPosition({3, 0, 0});
    EXPECT_GT(leaf.GetTransform().Version(), before);
    // Putting the root under its own descendant would close a loop, so it is refused with an
    // exception.
    EXPECT_THROW(root.GetTransform().SetParent(&leaf.GetTransform()), std::invalid_argument);
}

TEST(Ref, ReadsNullOnceTheObjectIsDestroyedEvenIfItsSlotIsReused) {
    engine::Engine engine;
    auto& first = engine.GetScene().CreateObject("First");
    engine::Ref<engine::Object> ref(&first);
    engine.GetScene().Destroy(first);
    EXPECT_TRUE(ref) << "alive until the end of the frame";
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
    engine.GetScene().CreateObject("Second");
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace

namespace {

// Records the transform passed in each call, repeats included, so a test can check both how many
// reports came and which transform they name.
struct MoveCounter : engine::TransformWatcher {
    void Moved(engine::Transform& transform) override { moved.push_back(&transform); }
    std::vector<engine::Transform*> moved;
};

}  // namespace

TEST(Transform, ItsWatcherHearsEveryMoveItsOwnAndThroughAncestorsUntilItStops) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("Grid");
    auto& brick = scene.CreateObject("Cell_1_0", &parent.GetTransform());
    MoveCounter watcher;
    brick.GetTransform().SetWatcher(&watcher);
    brick.GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetLocalRotation(90);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(watcher.moved.size(), 3u);
    for (engine::Transform* moved : watcher.moved) EXPECT_EQ(moved, &brick.GetTransform());

    brick.GetTransform().SetWatcher(nullptr);
    parent.GetTransform().SetLocalPosition({0, 25, 0});
    EXPECT_EQ(watcher.moved.size(), 3u);
}

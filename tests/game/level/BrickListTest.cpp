// The level's list of standing bricks: taking bricks out in any order leaves the others listed in
// their order, with the size, the n-th brick and the walk agreeing, however many marks are swept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/BrickList.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace _0_Quarrion::Scripts::level_tests {
namespace {

class BrickListTest : public ::testing::Test {
protected:
    std::vector<engine::Object*> MakeBricks(int count) {
        std::vector<engine::Object*> bricks;
        for (int i = 0; i < count; ++i)
            bricks.push_back(&engine_.GetScene().CreateObject("Brick" + std::to_string(i)));
        return bricks;
    }
    // The names the walk reports, in its order.
    static std::vector<std::string> Walk(const BrickList& list) {
        std::vector<std::string> names;
        for (const auto& brick : list) names.push_back(brick ? brick->Name() : "(destroyed)");
        return names;
    }
    // The same through the size and the n-th brick.
    static std::vector<std::string> ByIndex(const BrickList& list) {
        std::vector<std::string> names;
        for (size_t i = 0; i < list.size(); ++i) names.push_back(list[i] ? list[i]->Name() : "(destroyed)");
        return names;
    }

    engine::Engine engine_;
};

TEST_F(BrickListTest, RemovalInAnyOrderKeepsTheOthersInListingOrder) {
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4, 5, 6, 7},
                                                  {7, 6, 5, 4, 3, 2, 1, 0},
                                                  {3, 0, 7, 1, 6, 2, 5, 4},
                                                  {4, 5, 3, 6, 2, 7, 1, 0}};
    for (const std::vector<int>& order : orders) {
        const std::vector<engine::Object*> bricks = MakeBricks(8);
        BrickList list;
        for (engine::Object* brick : bricks) list.emplace_back(brick);
        std::vector<std::string> expected;
        for (engine::Object* brick : bricks) expected.push_back(brick->Name());
        for (int gone : order) {
            const engine::Object& brick = *bricks[static_cast<size_t>(gone)];
            EXPECT_TRUE(list.Remove(brick)) << brick.Name();
            EXPECT_FALSE(list.Remove(brick)) << brick.Name() << " is taken out once";
            std::erase(expected, brick.Name());
            ASSERT_EQ(list.size(), expected.size());
            EXPECT_EQ(list.empty(), expected.empty());
            EXPECT_EQ(Walk(list), expected) << "after " << brick.Name();
            EXPECT_EQ(ByIndex(list), expected) << "after " << brick.Name();
            if (!expected.empty()) {
                EXPECT_EQ(list.front()->Name(), expected.front());
                EXPECT_EQ(list.back()->Name(), expected.back());
            }
        }
    }
}

TEST_F(BrickListTest, ABrickIsListedOnceAndCanBeListedAgainAfterItWent) {
    const std::vector<engine::Object*> bricks = MakeBricks(3);
    BrickList list;
    for (engine::Object* brick : bricks) list.emplace_back(brick);
    list.emplace_back(bricks[0]);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"Brick0", "Brick1", "Brick2"}));
    EXPECT_TRUE(list.Remove(*bricks[0]));
    list.emplace_back(bricks[0]);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"Brick1", "Brick2", "Brick0"})) << "listed last again";
    EXPECT_TRUE(list.Remove(*bricks[0]));
    EXPECT_FALSE(list.Remove(*bricks[0]));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.Remove(*bricks[1]));
    EXPECT_EQ(Walk(list), std::vector<std::string>{});
}

// A brick destroyed while listed still counts and reads as null, as a reference does; a brick
// that was never listed is not taken out.
TEST_F(BrickListTest, DestroyedAndUnlistedBricks) {
    const std::vector<engine::Object*> bricks = MakeBricks(3);
    BrickList list;
    list.emplace_back(bricks[0]);
    list.emplace_back(bricks[1]);
    engine_.GetScene().Destroy(*bricks[0]);
    engine_.RunFrames(1, 0.0);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"(destroyed)", "Brick1"}));
    EXPECT_FALSE(list.Remove(*bricks[2]));
    EXPECT_TRUE(list.Remove(*bricks[1]));
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::level_tests

// A blast's bricks leave in one pass over the level's list, but the count, the bricks bar and the
// win come out as if they had gone one after another.

#include <gtest/gtest.h>

#include <vector>

#include "game/play/BrickRemoval.h"
#include "game/play/PlayField.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

using BrickRemoval = PlayField;

TEST_F(BrickRemoval, ABlastMatchesOneByOneRemoval) {
    std::vector<engine::Object*> standing;
    for (int i = 0; i < 6; ++i) standing.push_back(&Brick({i * 2.0f, 0, 0}));
    engine::Object& gone = *standing[5];
    ASSERT_FALSE(RemoveBrick(gone));
    // Already broken this step (no longer listed), then two listed ones.
    EXPECT_FALSE(RemoveBricks({&gone, standing[1], standing[3]}));
    EXPECT_EQ(level_->destroyedCellsCount, 4);
    EXPECT_EQ(level_->colorCellsList.size(), 3u);
    EXPECT_FLOAT_EQ(bricksBar_->value, 4) << "the bar shows the count before the last brick went";
    EXPECT_FALSE(standing[1]->ActiveSelf());
    EXPECT_TRUE(standing[2]->ActiveSelf());
}

TEST_F(BrickRemoval, TheBlastThatTakesTheLastBricksWinsOnceAndAnEmptyListNever) {
    std::vector<engine::Object*> standing;
    for (int i = 0; i < 3; ++i) standing.push_back(&Brick({i * 2.0f, 0, 0}));
    EXPECT_TRUE(RemoveBricks(standing));
    EXPECT_TRUE(level_->colorCellsList.empty());
    EXPECT_FALSE(RemoveBricks(standing)) << "nothing was left to take";
    EXPECT_EQ(level_->destroyedCellsCount, 6);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests

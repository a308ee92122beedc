/*
 * Drives a level's construction to a chosen pause between its passes, then destroys the scene or
 * the generator, or lets the work go on. The stage conditions read progress from the generator's
 * lists and the parent's child count, and the tests run frames until one holds. The pending task
 * count, the parent's transform and the error log then show whether the remaining passes stopped
 * quietly or ran in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/level/LevelScene.h"

namespace _0_Quarrion::Scripts::level_tests {
namespace {

// A picture with one transparent pixel, so every pass has something to do.
engine::Picture MostlyRed() {
    engine::Picture picture = Filled(kRed);
    picture.SetPixel(0, 0, kClear);
    return picture;
}

struct Stage {
    const char* name;
    std::function<bool(const LevelScene&)> reached;  // the construction is waiting right after this
};

void PrintTo(const Stage& c, std::ostream* os) {
    *os << c.name;
}

bool Made(const LevelScene& s) {
    return !s.generator_->cellsList.empty();
}
bool Coloured(const LevelScene& s) {
    return !s.generator_->colorCellsList.empty();
}
bool Parented(const LevelScene& s) {
    return s.levelParent_->GetTransform().ChildCount() > 0;
}

// Each condition also rules out the sign of the next pass, so it holds just in the pause between
// two; for the last one that sign is an emptied emptyCellsList. Tests below pick stages by
// position, 0 to 2, so the order matters.
const Stage kStages[] = {
    {"BricksMade", [](const LevelScene& s) { return Made(s) && !Coloured(s); }},
    {"BricksColoured", [](const LevelScene& s) { return Coloured(s) && !Parented(s); }},
    {"BricksParented",
     [](const LevelScene& s) { return Parented(s) && !s.generator_->emptyCellsList.empty(); }},
};

class LevelReloadMidConstruction : public LevelScene, public ::testing::WithParamInterface<Stage> {};

TEST_P(LevelReloadMidConstruction, EndsTheWaitingSequencesQuietly) {
    StartLevel(Set::Classic, Difficulty::Hard, MostlyRed());
    RunUntil([&] { return GetParam().reached(*this); });
    // Without work still waiting here, the zero count at the end would prove nothing.
    ASSERT_GT(engine_.Tasks().PendingCount(), 0u);

    engine_.GetScene().DestroyAllExceptSurvivors();  // what loading the game scene again does first
    // Gives leftover waits time to fall due, so a sequence that survived could still show itself.
    engine_.RunFrames(30);

    EXPECT_EQ(engine_.Tasks().PendingCount(), 0u);
    EXPECT_FALSE(LevelGenerator::Instance);
    EXPECT_EQ(engine_.GetScene().ObjectCount(), 0u);
    EXPECT_FALSE(ErrorLogged());
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelReloadMidConstruction, ::testing::ValuesIn(kStages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScene, DestroyingTheGeneratorStopsTheRestOfTheConstruction) {
    StartLevel(Set::Classic, Difficulty::Easy, MostlyRed());
    RunUntil([&] { return kStages[2].reached(*this); });
    // Read once the parent sits on the reference brick, so a later placing of the grid would show
    // as a difference.
    const engine::Vec3 reference = levelParent_->GetTransform().Position();
    Cell& transparent = BrickAt(0, 0);

    engine_.GetScene().Destroy(*levelObject_);
    engine_.RunFrames(1,
                      0.0);  // a frame that takes no time: nothing falls due, the generator is gone after it
    engine_.RunFrames(30);

    EXPECT_EQ(engine_.Tasks().PendingCount(), 0u);
    EXPECT_EQ(levelParent_->GetTransform().Position(), reference) << "the grid was never placed";
    EXPECT_EQ(levelParent_->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FALSE(transparent.GetObject().DestroyRequested()) << "the empty cells were never cleared";
    EXPECT_FALSE(ErrorLogged());
}

TEST_F(LevelScene, PassesRunInOrderSeparatedByTheirWaits) {
    StartLevel(Set::Classic, Difficulty::Easy, MostlyRed());
    RunUntil([&] { return kStages[0].reached(*this); });
    EXPECT_EQ(levelParent_->GetTransform().Position(), (engine::Vec3{3, -7, 0})) << "placed before colouring";
    RunUntil([&] { return kStages[1].reached(*this); });
    EXPECT_EQ(generator_->starsSpawnNumList.size(), 3u);
    // The grid parent already sits on the reference brick, (25, 25) of the 50x50 grid.
    EXPECT_EQ(levelParent_->GetTransform().Position(), (engine::Vec3{25, 25, 0}));
    RunUntil([&] { return kStages[2].reached(*this); });
    // 50 x 50 cells, the transparent one included, because clearing comes after parenting.
    EXPECT_EQ(levelParent_->GetTransform().ChildCount(), 2500);
    RunUntil([&] { return generator_->emptyCellsList.empty(); });
    // Placing the grid takes the parent from x 25 to 0 and leaves y at 25.
    EXPECT_EQ(levelParent_->GetTransform().Position(), (engine::Vec3{0, 25, 0}));
    EXPECT_FALSE(ErrorLogged());
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::level_tests

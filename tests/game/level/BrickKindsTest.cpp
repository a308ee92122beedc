/*
 * Checks what the level builder makes of a picture's pixels: breakable bricks, walls, hidden
 * bricks or nothing, and the brick bar and star counts that follow from them. Each test paints a
 * small picture, starts a level with it, lets the scene run until it is built and then reads the
 * bricks and the generator's lists. Layer names, scripted random answers and old bar values have
 * to be in place before the level starts, because building uses them. A pixel is one brick at Easy
 * and a block of two by two at Medium and Hard, so expected counts grow by four.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/level/LevelScene.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/ScriptedRandom.h"

namespace _0_Quarrion::Scripts::level_tests {
namespace {

// The lists refer to scene objects, so a brick is found by the identity of its object and not by
// colour or place. Being a template, it takes any of the generator's lists whatever their element
// type.
template <typename List>
bool Listed(const List& list, const Cell& brick) {
    return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref == &brick.GetObject(); });
}

// A transparent picture with `count` pixels of `color` along the bottom row, from the left.
engine::Picture Row(engine::Color color, int count, engine::Picture picture = Filled(kClear)) {
    // Painting starts at the left edge over whatever the given picture holds, so nested calls
    // overlay each other: three wall pixels over ten red ones leave walls at 0 to 2 and red at 3
    // to 9.
    for (int x = 0; x < count; ++x) picture.SetPixel(x, 0, color);
    return picture;
}

// Stops twice: once when the transparent bricks have been listed but still exist, and again when
// the level is finished. The first stop is the only time their hidden state can be read.
TEST_F(LevelScene, TransparentPixelsAreListedHiddenThenDestroyed) {
    engine::Picture picture = Filled(kClear);
    picture.SetPixel(10, 10, {1, 0, 0, 1.0f / 255});  // the faintest alpha still makes a brick
    picture.SetPixel(20, 20, kRed);
    StartLevel(Set::Classic, Difficulty::Easy, picture);
    RunUntil([&] { return !generator_->emptyCellsList.empty(); });

    // All 2500 bricks of the 50 by 50 picture but the two painted ones.
    EXPECT_EQ(generator_->emptyCellsList.size(), 2498u);
    const Cell& empty = BrickAt(0, 0);
    EXPECT_TRUE(Listed(generator_->emptyCellsList, empty));
    EXPECT_FALSE(empty._renderer->Enabled());
    EXPECT_FALSE(empty.collider->Enabled());
    EXPECT_FALSE(Listed(generator_->colorCellsList, empty));

    RunUntilBuilt();
    EXPECT_TRUE(generator_->emptyCellsList.empty());
    // The full list keeps a slot for each pixel even after its brick is destroyed. The slot then
    // reads as empty, so code that walks this list has to check each entry.
    EXPECT_EQ(generator_->cellsList.size(), 2500u);
    EXPECT_FALSE(generator_->cellsList[0]) << "transparent bricks are destroyed at the end";
    EXPECT_EQ(levelParent_->GetTransform().ChildCount(), 2);
    for (auto [x, y] : {std::pair{10, 10}, {20, 20}}) {
        const Cell& brick = BrickAt(x, y);
        EXPECT_EQ(brick.GetObject().Tag(), "Cell");
        EXPECT_EQ(brick.GetObject().Layer(), kBrickLayer);
        EXPECT_TRUE(brick._renderer->Enabled());
        EXPECT_TRUE(brick.collider->IsInWorld());
        EXPECT_TRUE(Listed(generator_->colorCellsList, brick));
    }
    // The faint brick keeps the alpha of its pixel: it is not rounded away or raised to make the
    // brick easier to see.
    EXPECT_EQ(BrickAt(10, 10)._renderer->color.a, 1.0f / 255);
}

// The brick layer is whichever one the scene calls "Cell", not a number the game keeps.
TEST_F(LevelScene, BreakableBricksGoOnTheLayerTheSceneNamesCell) {
    // The usual brick layer loses its name and layer 14 takes it before the level starts, so a
    // builder with a fixed layer number would fail below.
    physics_.Layers().SetLayerName(kBrickLayer, "Bricks");
    physics_.Layers().SetLayerName(14, "Cell");
    StartLevel(Set::Classic, Difficulty::Easy, Row(kWall, 1, Row(kRed, 2)));  // a wall, then a red brick
    RunUntilBuilt();
    EXPECT_EQ(BrickAt(1, 0).GetObject().Layer(), 14);
    EXPECT_EQ(BrickAt(0, 0).GetObject().Tag(), "Wall");
    EXPECT_EQ(BrickAt(0, 0).GetObject().Layer(), 0);
    EXPECT_FALSE(ErrorLogged());
}

TEST_F(LevelScene, WithoutALayerNamedCellTheBricksStayOnTheirTemplatesLayerWithOneErrorLine) {
    // After this no layer is called "Cell", so the builder's search by name finds nothing.
    physics_.Layers().SetLayerName(kBrickLayer, "Bricks");
    StartLevel(Set::Classic, Difficulty::Easy, Row(kRed, 3));
    RunUntilBuilt();
    EXPECT_EQ(BrickAt(0, 0).GetObject().Tag(), "Cell");
    EXPECT_EQ(BrickAt(0, 0).GetObject().Layer(), 0);
    // The whole list of errors is compared, so three bricks must give one line between them and
    // not one each.
    EXPECT_EQ(log_.Sink().Texts(engine::LogLevel::Error),
              std::vector<std::string>{
                  "level: no physics layer is named \"Cell\"; bricks stay on their template's layer"});
    EXPECT_EQ(generator_->colorCellsList.size(), 3u) << "the level is still played";
}

// Vanished is not the same as transparent: its brick still exists once the level is built, only
// hidden and out of the physics world, while a transparent pixel's brick is destroyed.
enum class Kind { Wall, Breakable, Vanished };

// One row of the table: the pixel is painted alone at (5, 5) in a level of the given set and
// difficulty, and kind is what must come of it. The name becomes part of the test's name.
struct WallCase {
    const char* name;
    Set set;
    Difficulty difficulty;
    engine::Color pixel;
    Kind kind;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failure would print the row as raw bytes.
void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelWallColour : public LevelScene, public ::testing::WithParamInterface<WallCase> {};

TEST_P(LevelWallColour, DecidesBetweenWallBrickAndNothing) {
    const WallCase& c = GetParam();
    engine::Picture picture = Filled(kClear);
    picture.SetPixel(5, 5, c.pixel);
    // A red pixel that is breakable in every case, so the level always has something to break and
    // the count at the end has a known base.
    picture.SetPixel(30, 30, kRed);
    StartLevel(c.set, c.difficulty, picture);
    RunUntilBuilt();

    // At two bricks to a pixel side, pixel (5, 5) covers bricks 10 and 11 both ways, and the one
    // at (10, 10) is looked at.
    const int scale = c.difficulty == Difficulty::Easy ? 1 : 2;
    const Cell& brick = BrickAt(5 * scale, 5 * scale);
    const engine::Object& object = brick.GetObject();
    EXPECT_FALSE(Listed(generator_->emptyCellsList, brick));
    switch (c.kind) {
        case Kind::Wall:
            EXPECT_EQ(object.Tag(), "Wall");
            EXPECT_EQ(object.Layer(), 0) << "walls stay off the brick layer";
            // A wall takes its own grey and its own sprite. The picture's colour only marks where
            // it stands, while a breakable brick keeps the colour of its pixel.
            EXPECT_EQ(brick._renderer->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
            EXPECT_EQ(brick._renderer->sprite.Name(), "wall");
            EXPECT_TRUE(brick._renderer->Enabled());
            EXPECT_TRUE(brick.collider->IsInWorld());
            EXPECT_FALSE(Listed(generator_->colorCellsList, brick));
            break;
        case Kind::Breakable:
            EXPECT_EQ(object.Tag(), "Cell");
            EXPECT_EQ(object.Layer(), kBrickLayer);
            EXPECT_EQ(brick._renderer->color, c.pixel);
            EXPECT_TRUE(Listed(generator_->colorCellsList, brick));
            break;
        case Kind::Vanished:
            EXPECT_EQ(object.Tag(), "Untagged") << "a hidden brick keeps the template's tag";
            EXPECT_FALSE(brick._renderer->Enabled());
            EXPECT_FALSE(brick.collider->Enabled());
            EXPECT_FALSE(brick.collider->IsInWorld());
            EXPECT_FALSE(Listed(generator_->colorCellsList, brick));
            break;
    }
    // The red pixel always counts and the tested one only when it is breakable: a wall at Hard
    // gives 4, a breakable pixel at Medium gives 8.
    EXPECT_EQ(generator_->colorCellsList.size(),
              static_cast<size_t>(scale * scale * (c.kind == Kind::Breakable ? 2 : 1)));
}

// Each colour is a single 1/255 step from the wall colour, the first in alpha and the second in
// green, to show that only an exact match makes a wall.
constexpr engine::Color kWallLessOpaque{1, 0, 1, 254.0f / 255};
constexpr engine::Color kNearlyWall{1, 1.0f / 255, 1, 1};

// The wall colour gives a wall in each listed set and difficulty except Special at Easy, where the
// brick vanishes. The nearly equal alpha in that same level stays breakable, so the vanishing too
// needs the exact colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWallColour,
    ::testing::Values(
        WallCase{"ClassicEasyWall", Set::Classic, Difficulty::Easy, kWall, Kind::Wall},
        WallCase{"ClassicHardWall", Set::Classic, Difficulty::Hard, kWall, Kind::Wall},
        WallCase{"SpecialMediumWall", Set::Special, Difficulty::Medium, kWall, Kind::Wall},
        WallCase{"SpecialHardWall", Set::Special, Difficulty::Hard, kWall, Kind::Wall},
        WallCase{"SpecialEasyWallVanishes", Set::Special, Difficulty::Easy, kWall, Kind::Vanished},
        WallCase{"OtherAlphaIsNoWall", Set::Classic, Difficulty::Easy, kWallLessOpaque, Kind::Breakable},
        WallCase{"OtherAlphaStaysInSpecialEasy", Set::Special, Difficulty::Easy, kWallLessOpaque,
                 Kind::Breakable},
        WallCase{"OneStepFromTheWallColour", Set::Classic, Difficulty::Medium, kNearlyWall, Kind::Breakable}),
    [](const auto& info) { return std::string(info.param.name); });

struct BarCase {
    Difficulty difficulty;
    float bricks;
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << NameOf(c.difficulty);
}

class LevelBricksBar : public LevelScene, public ::testing::WithParamInterface<BarCase> {};

TEST_P(LevelBricksBar, CountsTheBreakableBricksOnly) {
    // A leftover value that no case expects, so the test fails if building the level sets only the
    // maximum.
    bricksBar_->value = 123;
    StartLevel(Set::Classic, GetParam().difficulty, Row(kWall, 3, Row(kRed, 10)));  // 7 red, then 3 walls
    RunUntilBuilt();

    EXPECT_EQ(bricksBar_->maxValue, GetParam().bricks);
    EXPECT_EQ(bricksBar_->value, GetParam().bricks);
}

// Seven red pixels are left beside the walls: 7 bricks at Easy and 7 times 4, so 28, at Hard.
INSTANTIATE_TEST_SUITE_P(Difficulties, LevelBricksBar,
                         ::testing::Values(BarCase{Difficulty::Easy, 7}, BarCase{Difficulty::Hard, 28}),
                         [](const auto& info) { return std::string(NameOf(info.param.difficulty)); });

// The script holds the answers in the order the builder asks for them. It is empty where no draw
// is expected, and then the counts must stay zero.
struct StarCase {
    const char* name;
    Difficulty difficulty;
    int pixels;               // breakable pixels in the picture
    std::vector<int> script;  // the random answers, each checked against the range asked
    std::vector<int> expected;
};

void PrintTo(const StarCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelStarDrops : public LevelScene, public ::testing::WithParamInterface<StarCase> {};

TEST_P(LevelStarDrops, ThreeCountsDrawnBelowHalfTheBricks) {
    const StarCase& c = GetParam();
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    for (int answer : c.script) scripted->PushInt(answer);
    // This reference is taken before the pointer is moved away. The object lives on inside the
    // scope guard, so it can still be asked how many answers are left.
    engine::ScriptedRandom& random = *scripted;
    // Has to come before the level starts, or the counts would be drawn from another source than
    // the script.
    engine::ScopedRandom installed(std::move(scripted));
    StartLevel(Set::Classic, c.difficulty, Row(kRed, c.pixels));
    RunUntilBuilt();

    EXPECT_EQ(generator_->starsSpawnNumList, c.expected);
    // No answer may be left over: together with the error check this fixes the number of draws,
    // neither fewer nor more than the script holds.
    EXPECT_EQ(random.IntsLeft(), 0);
    EXPECT_FALSE(ErrorLogged()) << "an answer outside the range asked would end the sequence";
}

// The upper end is half the bricks, rounded down, and is itself not drawn: 11 bricks give 0 to 4,
// 2 bricks give only 0, and 1 brick has a half of 0, so nothing is asked. One pixel at Medium is 4
// bricks and gives 0 or 1. The last row shows that two counts may be equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStarDrops,
    ::testing::Values(StarCase{"OneBrickDrawsNothing", Difficulty::Easy, 1, {}, {0, 0, 0}},
                      StarCase{"TwoBricksDrawFromZeroOnly", Difficulty::Easy, 2, {0, 0, 0}, {0, 0, 0}},
                      StarCase{"ElevenBricksDrawBelowFive", Difficulty::Easy, 11, {4, 0, 2}, {4, 0, 2}},
                      StarCase{"OnePixelIsFourBricksAtMedium", Difficulty::Medium, 1, {1, 0, 1}, {1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace _0_Quarrion::Scripts::level_tests

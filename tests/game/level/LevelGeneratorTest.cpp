/*
 * Checks how a level is built from its picture. A test hands a set, a difficulty and a picture to
 * StartLevel, runs frames until the grid stands, and reads back the bricks' places, colours, names
 * and template. Placement is checked per difficulty, the way from pixel to brick with a picture
 * whose pixels all differ, and bad input by the single error line it must end in. Whatever a test
 * changes about the start, such as the stored brick skin or a spoiled file, has to be in place
 * before frames run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "game/level/LevelScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ScopedNullAudio.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Template.h"
#include "platform/prefs/Prefs.h"
#include "shell/SoundPool.h"

namespace _0_Quarrion::Scripts::level_tests {
namespace {

using engine::Vec3;

TEST_F(LevelScene, StartWritesTheLevelLineAndOpensThePlayfield) {
    // Both are hidden beforehand, so the checks below show that the start itself switched them on.
    EXPECT_FALSE(ball_->ActiveSelf());
    EXPECT_FALSE(backdrop_->ActiveSelf());
    StartLevel(Set::Special, Difficulty::Medium, Filled(kRed));
    engine_.RunFrames(1);

    EXPECT_TRUE(log_.Sink().Contains(engine::LogLevel::Info,
                                     "levelType:: Special====LevelDifficulty::Medium===LevelNumber::1"));
    EXPECT_TRUE(LevelGenerator::Instance == generator_);
    EXPECT_TRUE(ball_->ActiveSelf());
    EXPECT_TRUE(paddle_->ActiveSelf());
    EXPECT_TRUE(backdrop_->ActiveSelf());
    // Compares every slot with the in-game one, so a page left open fails the test just as a
    // missing playfield does.
    for (int page = 0; page < static_cast<int>(ui_->gamePagesList.size()); ++page) {
        EXPECT_EQ(ui_->gamePagesList[page]->ActiveSelf(), page == SlotNumber(PageSlot::InGame))
            << "page slot " << page;
    }
    EXPECT_FALSE(totals_->ActiveSelf());
    EXPECT_FALSE(ErrorLogged());
}

TEST_F(LevelScene, StartStopsTheMenuMusic) {
    // With null audio the playing state can be checked on a machine without a sound device.
    engine::ScopedNullAudio audio;
    // The asset root is shared by the whole process, so the old one is kept here and put back at
    // the end. The clip's relative path needs the new root.
    const auto previousRoot = engine::AssetPath::Root();
    engine::AssetPath::SetRoot(PB_SOURCE_ASSETS);
    auto& sounds = engine_.GetScene().CreateObject("Sounds");
    auto& music = sounds.AddComponent<engine::AudioSource>();
    music.clip = engine::AudioClip::Load("sounds/music.ogg");
    music.loop = true;
    sounds.AddComponent<SoundPool>().bgm = &music;
    engine_.RunFrames(1);  // the sound player starts the music with the scene
    // Ends the test if the music never began, since the last check would then pass without proving
    // anything.
    ASSERT_TRUE(music.IsPlaying());
    StartLevel(Set::Classic, Difficulty::Easy, Filled(kRed));
    engine_.RunFrames(1);
    EXPECT_FALSE(music.IsPlaying());
    engine::AssetPath::SetRoot(previousRoot);
}

struct Placement {
    Difficulty difficulty;
    int side;        // bricks along each edge of the grid
    float scale;     // of the grid parent and the brick spacing on screen
    Vec3 parent;     // where the grid parent ends
    int referenceX;  // the brick the parent was moved onto, which ends at the parent's place
    Vec3 ballScale;
};

void PrintTo(const Placement& c, std::ostream* os) {
    *os << NameOf(c.difficulty);
}

class LevelGridPlacement : public LevelScene, public ::testing::WithParamInterface<Placement> {};

TEST_P(LevelGridPlacement, GridIsSizedScaledAndCentredByDifficulty) {
    const Placement& p = GetParam();
    StartLevel(Set::Classic, p.difficulty, Filled(kRed));
    RunUntilBuilt();

    EXPECT_EQ(generator_->row, p.side);
    EXPECT_EQ(generator_->column, p.side);
    ASSERT_EQ(generator_->cellsList.size(), static_cast<size_t>(p.side * p.side));
    EXPECT_EQ(generator_->levelParentScale, p.scale);
    EXPECT_EQ(levelParent_->GetTransform().Position(), p.parent);
    EXPECT_EQ(levelParent_->GetTransform().LocalScale(), (Vec3{p.scale, p.scale, p.scale}));
    EXPECT_EQ(ball_->GetTransform().LocalScale(), p.ballScale);

    // The reference row is 25 at each difficulty, even where the grid has 100 rows; only the
    // column differs.
    EXPECT_EQ(Position(BrickAt(p.referenceX, 25)), p.parent);
    // On Easy the first brick lies at x = 0 - 2 * 25 = -50 and y = 25 - 2 * 25 = -25. Medium and
    // Hard reach the same point with 0 - 50 and 0 - 25.
    const Vec3 origin = Position(BrickAt(0, 0));
    EXPECT_FLOAT_EQ(origin.x, p.parent.x - p.scale * p.referenceX);
    EXPECT_FLOAT_EQ(origin.y, p.parent.y - p.scale * 25);
    // The opposite corner on Easy is x = 2 * (49 - 25) = 48 and y = 25 + 48 = 73. On the larger
    // grids it is 99 - 50 = 49 and 99 - 25 = 74.
    const Vec3 corner = Position(BrickAt(p.side - 1, p.side - 1));
    EXPECT_FLOAT_EQ(corner.x, p.parent.x + p.scale * (p.side - 1 - p.referenceX));
    EXPECT_FLOAT_EQ(corner.y, p.parent.y + p.scale * (p.side - 1 - 25));

    // Every brick hangs under the grid parent, in creation order.
    const engine::Transform& parent = levelParent_->GetTransform();
    ASSERT_EQ(parent.ChildCount(), p.side * p.side);
    EXPECT_EQ(&parent.GetChild(0)->GetObject(), &BrickAt(0, 0).GetObject());
    // The first column takes the children 0 to side - 1, so child side + 2 is column 1, row 2.
    EXPECT_EQ(&parent.GetChild(p.side + 2)->GetObject(), &BrickAt(1, 2).GetObject());
    EXPECT_FALSE(ErrorLogged());
}

// Side times scale is 100 in each row, 50 * 2 or 100 * 1, so the finer grids cover the same span
// with smaller bricks.
INSTANTIATE_TEST_SUITE_P(Difficulties, LevelGridPlacement,
                         ::testing::Values(Placement{Difficulty::Easy, 50, 2, {0, 25, 0}, 25, {2, 2, 1}},
                                           Placement{Difficulty::Medium, 100, 1, {0, 0, 0}, 50, {1, 1, 0}},
                                           Placement{Difficulty::Hard, 100, 1, {0, 0, 0}, 50, {1, 1, 0}}),
                         [](const auto& info) { return std::string(NameOf(info.param.difficulty)); });

// Each pixel gets its own colour, so a brick shows which pixel it came from.
engine::Picture Gradient() {
    engine::Picture picture(50, 50);
    for (int x = 0; x < 50; ++x) {
        // The largest value is 49 * 5 = 245, which still fits a byte, so no two pixels end up with
        // the same colour.
        for (int y = 0; y < 50; ++y) picture.SetPixel(x, y, engine::Color::FromBytes(x * 5, y * 5, 100));
    }
    return picture;
}

TEST_F(LevelScene, HardDoublesThePictureIntoTwoByTwoBlocks) {
    const engine::Picture picture = Gradient();
    StartLevel(Set::Classic, Difficulty::Hard, picture);
    RunUntilBuilt();

    ASSERT_TRUE(generator_->_originalTexture);
    // The loaded picture is kept at its own size beside the doubled one that the bricks are made
    // from.
    EXPECT_EQ(generator_->_originalTexture->Width(), 50);
    EXPECT_EQ(generator_->sourceTex->Width(), 100);
    EXPECT_EQ(generator_->sourceTex->Height(), 100);
    // The four corners and one inner pixel with unequal coordinates, so swapped axes would show.
    for (auto [x, y] : {std::pair{0, 0}, {49, 0}, {0, 49}, {17, 33}, {49, 49}}) {
        // Pixel (17, 33), for example, has to colour the bricks (34, 66), (35, 66), (34, 67) and
        // (35, 67).
        for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            EXPECT_EQ(BrickAt(2 * x + dx, 2 * y + dy)._renderer->color, picture.GetPixel(x, y))
                << "pixel (" << x << ", " << y << ") brick +(" << dx << ", " << dy << ")";
        }
    }
}

TEST_F(LevelScene, BricksAreNamedByColumnAndRowAndIndexedColumnMajor) {
    const engine::Picture picture = Gradient();
    StartLevel(Set::Special, Difficulty::Easy, picture);
    RunUntilBuilt();

    // Index x * column + y, x from the left, y from the bottom of the picture.
    for (auto [x, y] : {std::pair{0, 0}, {12, 7}, {7, 12}, {49, 0}, {0, 49}}) {
        // (12, 7) gives 12 * 50 + 7 = 607 and (7, 12) gives 362, so an index built row by row
        // would mix up the two and fail.
        const size_t index = static_cast<size_t>(x * 50 + y);
        const std::string name = "Cell_" + std::to_string(x) + "_" + std::to_string(y);
        EXPECT_EQ(generator_->cellsList[index]->GetObject().Name(), name);
        EXPECT_EQ(generator_->pixelColor[index], picture.GetPixel(x, y)) << name;
        EXPECT_EQ(generator_->cellsList[index]->_renderer->color, picture.GetPixel(x, y)) << name;
    }
    // Neighbours along x sit further right, along y higher up.
    EXPECT_GT(Position(BrickAt(13, 7)).x, Position(BrickAt(12, 7)).x);
    EXPECT_GT(Position(BrickAt(12, 8)).y, Position(BrickAt(12, 7)).y);
}

TEST_F(LevelScene, SelectedBrickChoosesTheBrickTemplate) {
    // Stored before the level starts, as the template is chosen from the saved selection.
    engine::Prefs::Active().SetInt("SelectedBrick", 2);
    StartLevel(Set::Classic, Difficulty::Easy, Filled(kRed));
    RunUntilBuilt();

    // Compares which template is used, not what it contains, so an equal copy would not pass.
    EXPECT_EQ(generator_->cell.value, generator_->cellsPrefab[2].value);
    EXPECT_EQ(BrickAt(3, 4)._renderer->sprite.Name(), "brick_2");
}

// A damaged or older save may name a brick skin the catalogue no longer has: the level still builds.
TEST_F(LevelScene, AStoredBrickSkinOutsideTheCatalogueBuildsWithItemZeroAndOneErrorLine) {
    // The catalogue holds items 0 to 3, so 4 is the first index past its end.
    engine::Prefs::Active().SetInt("SelectedBrick", 4);
    StartLevel(Set::Classic, Difficulty::Easy, Filled(kRed));
    RunUntilBuilt();
    EXPECT_EQ(generator_->cell.value, generator_->cellsPrefab[0].value);
    EXPECT_FALSE(generator_->colorCellsList.empty());
    const auto errors = log_.Sink().Texts(engine::LogLevel::Error);
    // One line for the whole level: reported per brick, the same error would appear 2500 times on
    // the 50 by 50 grid.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"SelectedBrick\" is 4 but there are 4 items; item 0 is used"),
              std::string::npos)
        << errors[0];
}

// One way to break a level start, with the text its error line must contain.
struct BadStart {
    const char* name;
    // The cases are listed before any fixture exists, so the damage is kept as a function and
    // applied to the fixture later.
    std::function<void(LevelScene&)> spoil;
    const char* error;  // part of the error line
};

void PrintTo(const BadStart& c, std::ostream* os) {
    *os << c.name;
}

class LevelBrokenStart : public LevelScene, public ::testing::WithParamInterface<BadStart> {};

TEST_P(LevelBrokenStart, EndsWithAClearErrorAndBuildsNothing) {
    StartLevel(Set::Classic, Difficulty::Easy, Filled(kRed));
    // Applied after a valid set-up but before any frame runs, so the build is the first to meet
    // the damage.
    GetParam().spoil(*this);
    RunUntilBuilt();

    const auto errors = log_.Sink().Texts(engine::LogLevel::Error);
    // Ends the test unless there is exactly one line, as the next check reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().error), std::string::npos) << errors[0];
    EXPECT_TRUE(generator_->colorCellsList.empty());
    EXPECT_EQ(levelParent_->GetTransform().ChildCount(), 0);
}

// Levels 2 and 0 lie just above and below the only level of the set. The template case breaks the
// brick itself, and the last three break the picture file: text instead of an image, one pixel too
// small each way, and not there at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelBrokenStart,
    ::testing::Values(
        BadStart{"LevelPastTheList", [](LevelScene& s) { s.ui_->_levelNumberToLoad = 2; },
                 "Classic level 2 has no picture (the set has 1)"},
        BadStart{"LevelZero", [](LevelScene& s) { s.ui_->_levelNumberToLoad = 0; }, "Classic level 0"},
        BadStart{"TemplateWithoutCell",
                 [](LevelScene& s) {
                     // Takes the place of item 0, which this level builds with, by a template that
                     // has a renderer but no Cell.
                     s.generator_->cellsPrefab[0] = {&engine::TemplateLibrary::Instance().Add(
                         "CellWithoutCell", R"({"components": [{"type": "SpriteRenderer"}]})"_json)};
                 },
                 "templates/CellWithoutCell: a brick template needs a Cell"},
        BadStart{"PictureNotPng",
                 [](LevelScene& s) { std::ofstream(s.folder_ / "classic" / "01.png") << "not a picture"; },
                 "01.png: not a PNG image"},
        BadStart{"PictureWrongSize",
                 [](LevelScene& s) { WritePicture(Filled(kRed, 49), s.folder_ / "classic" / "01.png"); },
                 "01.png: picture is 49x49 pixels, expected 50x50"},
        BadStart{"PictureMissing",
                 [](LevelScene& s) { std::filesystem::remove(s.folder_ / "classic" / "01.png"); },
                 "01.png: no such file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace _0_Quarrion::Scripts::level_tests

/*
 * Checks how LevelPictures lists, loads, doubles and vets level pictures. The list that Active()
 * hands out is static state shared by the tests, so the fixture resets it after each one, and a
 * test that changes it asks Active() again. Failures are compared as texts: ErrorOf runs a piece
 * of work and turns a thrown exception into its message. The playability cases draw small pictures
 * from rows of text and pass them to CheckPlayable, and the last test puts the shipped pictures
 * through the same check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/level/LevelPictures.h"
#include "game/level/LevelScene.h"
#include "platform/core/LoadContext.h"
#include "platform/log/ScopedLogCapture.h"

namespace _0_Quarrion::Scripts::level_tests {
namespace {

using ::testing::HasSubstr;

class LevelPicturesTest : public ::testing::Test {
protected:
    // A destructor body runs before the members are destroyed, so the list is reset while the
    // asset root and the temporary folder still exist.
    ~LevelPicturesTest() override { LevelPictures::Reset(); }

    std::string ErrorOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            return e.what();
        }
        // Stands for a run that threw nothing. An exception not derived from std::exception is not
        // caught here and fails the test in gtest instead.
        return "no error";
    }

    engine::testing::ScopedAssetRoot assets_;
    engine::testing::TempFolder folder_;
};

TEST_F(LevelPicturesTest, ShippedListHoldsFiftyLevelsPerSetInOrder) {
    const LevelPictures& shipped = LevelPictures::Active();
    EXPECT_EQ(shipped.Count(Set::Classic), 50);
    EXPECT_EQ(shipped.Count(Set::Special), 50);
    EXPECT_EQ(shipped.Count(Set::none), 0);
    const std::string first = shipped.Files(Set::Classic).front();
    EXPECT_THAT(first, HasSubstr("levels/classic/01.png"));
    EXPECT_THAT(shipped.Files(Set::Special).back(), HasSubstr("levels/special/50.png"));
    EXPECT_EQ(LevelPictures::Load(first).Width(), 50);
}

TEST_F(LevelPicturesTest, PlayerFolderListsPngFilesByName) {
    // Written out of order and with one upper-case extension, so the listing has to sort by name
    // and accept both spellings.
    for (const char* name : {"10.png", "02.png", "01.PNG"})
        WritePicture(Filled(kRed), folder_ / "classic" / name);
    // Comes after the loop because WritePicture creates the "classic" folder; an ofstream would
    // not create it.
    std::ofstream(folder_ / "classic" / "notes.txt") << "not a level";
    // Stays empty on purpose: an empty set counts as 0 levels, while a missing folder is an error,
    // as the next test shows.
    std::filesystem::create_directories(folder_ / "special");

    LevelPictures::Install(LevelPictures::FromFolder(folder_.Path()));
    const LevelPictures& mine = LevelPictures::Active();
    ASSERT_EQ(mine.Count(Set::Classic), 3);
    EXPECT_EQ(mine.Files(Set::Classic)[0], (folder_ / "classic" / "01.PNG").string());
    EXPECT_EQ(mine.Files(Set::Classic)[1], (folder_ / "classic" / "02.png").string());
    EXPECT_EQ(mine.Files(Set::Classic)[2], (folder_ / "classic" / "10.png").string());
    EXPECT_EQ(mine.Count(Set::Special), 0);

    LevelPictures::Reset();
    EXPECT_EQ(LevelPictures::Active().Count(Set::Classic), 50) << "back to the shipped levels";
}

TEST_F(LevelPicturesTest, FolderWithoutASetIsAnErrorNamingIt) {
    std::filesystem::create_directories(folder_ / "classic");
    EXPECT_EQ(ErrorOf([&] { LevelPictures::FromFolder(folder_.Path()); }),
              (folder_ / "special").string() + ": no such folder of level pictures");
}

TEST_F(LevelPicturesTest, BadLevelListNamesTheFileAndEntry) {
    const auto list = folder_ / "levels.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before FromLevelList reads it.
    std::ofstream(list)
        << R"({"sets": {"classic": [{"file": "classic/01.png"}, {"name": "x"}], "special": []}})";
    // The index counts from 0: entry 0 is well formed, entry 1 has a "name" but no "file".
    EXPECT_EQ(ErrorOf([&] { LevelPictures::FromLevelList(list); }),
              list.string() + ": sets.classic[1]: expected a \"file\" text");
    // Opening the file again truncates it, so nothing of the first list is left.
    std::ofstream(list) << R"({"sets": {"classic": []}})";
    EXPECT_EQ(ErrorOf([&] { LevelPictures::FromLevelList(list); }),
              list.string() + ": sets.special: missing");
}

TEST_F(LevelPicturesTest, UnreadableShippedListIsLoggedAndGivesNoLevels) {
    engine::testing::ScopedAssetRoot elsewhere(folder_.Path());
    engine::ScopedLogCapture log;
    // The empty asset root and the log capture are both in place before this, so the failed read
    // happens under that root and its error lands in the capture.
    LevelPictures::Reset();
    EXPECT_EQ(LevelPictures::Active().Count(Set::Classic), 0);
    const auto errors = log.Sink().Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("levels/levels.json: cannot open the file"));
}

TEST_F(LevelPicturesTest, DoublingMakesTwoByTwoBlocks) {
    engine::Picture source(2, 1);
    source.SetPixel(0, 0, kRed);
    source.SetPixel(1, 0, kWall);
    const engine::Picture doubled = LevelPictures::Doubled(source);
    ASSERT_EQ(doubled.Width(), 4);
    ASSERT_EQ(doubled.Height(), 2);
    // Source pixel (0, 0) must fill x 0 to 1 and pixel (1, 0) x 2 to 3, in both rows; two colours
    // show up a swap.
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(doubled.GetPixel(0, y), kRed);
        EXPECT_EQ(doubled.GetPixel(1, y), kRed);
        EXPECT_EQ(doubled.GetPixel(2, y), kWall);
        EXPECT_EQ(doubled.GetPixel(3, y), kWall);
    }
}

// A picture drawn from rows of text, top row first: '.' transparent, '#' wall, 'o' a brick.
engine::Picture Drawn(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and no later row may be
    // longer.
    engine::Picture picture(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t x = 0; x < rows[r].size(); ++x) {
            const char c = rows[r][x];
            const engine::Color colour = c == '#' ? kWall : c == 'o' ? kRed : engine::Color{0, 0, 0, 0};
            // Picture rows count from the bottom, so the order is flipped: in a picture of 4 rows,
            // text row 1 becomes y = 4 - 1 - 1 = 2.
            picture.SetPixel(static_cast<int>(x), static_cast<int>(rows.size() - 1 - r), colour);
        }
    }
    return picture;
}

struct PlayableCase {
    const char* name;
    std::vector<std::string> rows;
    bool wallsBlock;
    const char* error;  // null when the picture can be won
};

// gtest finds this by argument-dependent lookup and shows a failing case by its name rather than
// as raw bytes.
void PrintTo(const PlayableCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayablePictureTest : public LevelPicturesTest, public ::testing::WithParamInterface<PlayableCase> {};

TEST_P(PlayablePictureTest, OnlyAPictureEveryBrickOfWhichABallCanReachIsAccepted) {
    const PlayableCase& c = GetParam();
    const std::string error =
        ErrorOf([&] { LevelPictures::CheckPlayable(Drawn(c.rows), kWall, c.wallsBlock, "lvl.png"); });
    // ErrorOf keeps the message but loses the exception's type, so a refused picture is checked a
    // second time for the type.
    if (c.error) {
        EXPECT_THAT(error, ::testing::AllOf(::testing::StartsWith("lvl.png: "), HasSubstr(c.error)));
        // The level button tells the player why by this kind of error.
        EXPECT_THROW(LevelPictures::CheckPlayable(Drawn(c.rows), kWall, c.wallsBlock, "lvl.png"),
                     UnwinnablePicture);
    } else {
        EXPECT_EQ(error, "no error");
    }
}

// The picture's top edge is no way in: ShutOffBelowAndAtTheSides has bricks along it and is
// refused. Opening one wall pixel, at the side or in the floor, makes the same bricks reachable.
// The case names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PlayablePictureTest,
    ::testing::Values(
        PlayableCase{"OneBrickAtTheTop", {"..o..", ".....", "....."}, true, nullptr},
        PlayableCase{"BricksBehindBricks", {"ooooo", "ooooo", "ooooo"}, true, nullptr},
        PlayableCase{"NoBrickAtAll", {".....", "..#..", "....."}, true, "no breakable brick"},
        PlayableCase{"OnlyTransparent", {"...", "..."}, true, "no breakable brick"},
        PlayableCase{"WalledIn", {".###.", ".#o#.", ".###.", "....."}, true, "(2, 2) is walled in"},
        PlayableCase{"WalledInButWallsLeftOut", {".###.", ".#o#.", ".###.", "....."}, false, nullptr},
        PlayableCase{"ShutOffBelowAndAtTheSides", {"#ooo#", "#ooo#", "#####"}, true, "walled in"},
        PlayableCase{"ReachedFromASide", {"#ooo.", "#ooo#", "#####"}, true, nullptr},
        PlayableCase{"OneGapInTheFloor", {"#ooo#", "#ooo#", "##.##"}, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPicturesTest, EveryShippedLevelCanBeWonAtEveryDifficulty) {
    const LevelPictures& shipped = LevelPictures::Active();
    for (Set set : {Set::Classic, Set::Special}) {
        for (const std::string& file : shipped.Files(set)) {
            const engine::Picture picture = LevelPictures::Load(file);
            // Walls block here, the stricter setting: the walled-in case above fails with it and
            // passes without it.
            EXPECT_EQ(ErrorOf([&] { LevelPictures::CheckPlayable(picture, kWall, true, file); }), "no error");
        }
    }
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::level_tests

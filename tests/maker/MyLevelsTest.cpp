/*
 * Checks how MyLevels keeps a player's levels as numbered PNG files in levels/mine, here inside a
 * temporary folder. The tests go through Add, Replace, Remove, List and Load, then look at the
 * folder itself to see which files exist. Several put files there behind the store's back, to pin
 * what List accepts and what it sets aside. Two rules run through them: a number is not given out
 * twice, and a picture that could not be played is refused before it reaches the disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/level/LevelPictures.h"
#include "maker/MyLevels.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/prefs/TempFolder.h"

namespace _0_Quarrion::Scripts {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};

// In a breakable colour this is the simplest valid level; in the wall colour it has no brick to
// break and is refused.
engine::Picture Filled(engine::Color color) {
    engine::Picture picture(50, 50);
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) picture.SetPixel(x, y, color);
    return picture;
}

// Keeps the order of the list, so comparing with ElementsAre also pins the order in which List
// returns levels.
std::vector<int> NumbersOf(const std::vector<MyLevel>& levels) {
    std::vector<int> numbers;
    for (const MyLevel& level : levels) numbers.push_back(level.number);
    return numbers;
}

// Directory iteration has no set order, so the names are sorted to let tests compare by position.
// Folders are included, and a missing folder throws.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class MyLevelsTest : public ::testing::Test {
protected:
    engine::ScopedPrefs prefs_;
    engine::testing::TempFolder data_;
    // Built from data_, which therefore has to be declared first.
    MyLevels levels_{data_ / MyLevels::kFolder};
    engine::ScopedLogCapture log_;
};

TEST_F(MyLevelsTest, LevelsAreNumberedInTheOrderMadeAndNeverOverwritten) {
    EXPECT_TRUE(levels_.List().empty()) << "no folder yet is no levels";
    EXPECT_EQ(levels_.Add(Filled(kRed)), 1);
    EXPECT_EQ(levels_.Add(Filled(kBlue)), 2);
    ASSERT_TRUE(std::filesystem::is_regular_file(data_ / "levels/mine/01.png"));
    EXPECT_EQ(LevelPictures::Load((data_ / "levels/mine/02.png").string()), Filled(kBlue));

    EXPECT_TRUE(levels_.Remove(1));
    // Number 1 is free again, but filling the gap would put the new level before level 2.
    EXPECT_EQ(levels_.Add(Filled(kRed)), 3) << "a new level goes after every other";
    // This is no picture, and the next line makes a folder with a level's name. Add must step over
    // both names, 4 and 5, while List returns neither.
    std::ofstream(data_ / "levels/mine/04.png") << "not yet listed, still not written over";
    std::filesystem::create_directories(data_ / "levels/mine/05.png");
    EXPECT_EQ(levels_.Add(Filled(kBlue)), 6);
    EXPECT_THAT(NumbersOf(levels_.List()), ElementsAre(2, 3, 6));
    EXPECT_EQ(levels_.Count(), 3);
    EXPECT_TRUE(levels_.Remove(6));
    // With 6 removed, no level file left has a number that high, so looking only for the highest
    // one in the folder would hand out 6 again.
    EXPECT_EQ(levels_.Add(Filled(kRed)), 7) << "not even the last level's number comes back";
}

TEST_F(MyLevelsTest, OnlyTheGamesOwnNamesAreLevels) {
    levels_.Add(Filled(kRed));
    // Every copy is a valid picture, so only its name can keep it out: one digit, no number,
    // capitals in the extension, the number zero, and the suffix of a temporary file.
    for (const char* name : {"7.png", "cat.png", "03.PNG", "00.png", "04.png.tmp"})
        std::filesystem::copy_file(levels_.FileOf(1), levels_.Folder() / name);
    EXPECT_THAT(NumbersOf(levels_.List()), ElementsAre(1));
    // Numbers are padded to at least two digits, so 1 gives 01.png, while longer ones are written
    // in full.
    EXPECT_EQ(levels_.FileOf(123).filename(), "123.png");
}

TEST_F(MyLevelsTest, ADamagedFileIsSetAsideAndTheRestStays) {
    levels_.Add(Filled(kRed));
    levels_.Add(Filled(kBlue));
    levels_.Add(Filled(kRed));
    std::ofstream(levels_.FileOf(2), std::ios::trunc) << "half a PNG";
    engine::Picture walledIn = Filled(LevelPictures::kWallColor);
    walledIn.SetPixel(25, 25, kRed);
    // Written straight from the picture, since Add would refuse it. Unlike level 2 this is a
    // readable PNG that fails only the rules for a level.
    walledIn.Save(levels_.FileOf(3));

    // Listing is what finds the two bad files, logs an error for each and renames them.
    EXPECT_THAT(NumbersOf(levels_.List()), ElementsAre(1));
    const auto errors = log_.Sink().Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("02.png"));
    EXPECT_THAT(errors[1], HasSubstr("walled in"));
    EXPECT_THAT(errors[1], HasSubstr("the file is kept as"));
    const std::vector<std::string> files = FilesIn(levels_.Folder());
    ASSERT_EQ(files.size(), 3u) << "nothing is deleted";
    // The names are sorted, so 01.png comes first and the renamed level 2 second.
    EXPECT_THAT(files[1], HasSubstr("02.png.corrupt-"));
    EXPECT_EQ(levels_.Add(Filled(kBlue)), 4)
        << "numbers never come back, so no level inherits another's stars";
}

TEST_F(MyLevelsTest, PicturesThatCannotBeLevelsAreRefusedAndNothingIsWritten) {
    levels_.Add(Filled(kRed));
    struct Case {
        engine::Picture picture;
        std::string says;
    };
    engine::Picture walledIn = Filled(LevelPictures::kWallColor);
    walledIn.SetPixel(10, 20, kBlue);
    // Each picture breaks one rule, and the message must name that rule and not just refuse.
    const Case cases[] = {
        {engine::Picture(50, 50), "no breakable brick"},
        {Filled(LevelPictures::kWallColor), "no breakable brick"},
        {walledIn, "the brick at (10, 20) is walled in"},
        {engine::Picture(49, 50), "the picture is 49x50, a level is 50x50"},
    };
    for (const Case& c : cases) {
        try {
            levels_.Add(c.picture);
            ADD_FAILURE() << "kept a level that " << c.says;
        } catch (const engine::PictureError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.says));
            // The name is 02.png in every round, so a refused Add does not use up a number.
            EXPECT_THAT(e.what(), HasSubstr("levels/mine/02.png"));
        }
        EXPECT_THROW(levels_.Replace(1, c.picture), engine::PictureError);
    }
    EXPECT_THAT(FilesIn(levels_.Folder()), ElementsAre("01.png"));
    EXPECT_EQ(levels_.Load(1), Filled(kRed));
}

// The new picture is written beside the old file and takes its name only once whole; a write that
// fails (here the temporary name is taken by a folder, as a full disk would fail it) keeps the old.
TEST_F(MyLevelsTest, AFailedSaveKeepsTheOldLevel) {
    levels_.Add(Filled(kRed));
    levels_.Replace(1, Filled(kBlue));
    EXPECT_EQ(levels_.Load(1), Filled(kBlue));
    EXPECT_THAT(FilesIn(levels_.Folder()), ElementsAre("01.png")) << "no temporary file is left";

    // The folder inside keeps 01.png.tmp from being empty, so a plain remove cannot clear it out
    // of the way.
    std::filesystem::create_directories(levels_.Folder() / "01.png.tmp/inside");
    EXPECT_THROW(levels_.Replace(1, Filled(kRed)), engine::PictureError);
    EXPECT_EQ(levels_.Load(1), Filled(kBlue));
}

TEST_F(MyLevelsTest, LoadingALevelThatIsNotThereNamesIt) {
    try {
        levels_.Load(9);
        // Reached only if Load does not throw; without it the test would pass silently.
        ADD_FAILURE() << "loaded a level that is not there";
    } catch (const engine::PictureError& e) {
        EXPECT_THAT(e.what(), HasSubstr("09.png: no such level of yours"));
    }
}

// The level editor's test play goes by level 0: the picture tried, checked as any level and kept
// in no file; without one there is no level 0.
TEST_F(MyLevelsTest, ThePictureTriedIsLevelZeroAndNoFile) {
    EXPECT_THROW(levels_.Load(MyLevels::kTrial), engine::PictureError);
    levels_.SetTrial(Filled(kBlue));
    EXPECT_EQ(levels_.Load(MyLevels::kTrial), Filled(kBlue));
    EXPECT_TRUE(levels_.List().empty());
    EXPECT_FALSE(std::filesystem::exists(levels_.Folder()));
    // SetTrial accepts a picture that cannot be won; the check comes with Load, which throws the
    // more specific UnwinnablePicture.
    levels_.SetTrial(engine::Picture(50, 50));
    EXPECT_THROW(levels_.Load(MyLevels::kTrial), UnwinnablePicture);
    levels_.SetTrial(std::nullopt);
    EXPECT_THROW(levels_.Load(MyLevels::kTrial), engine::PictureError);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts

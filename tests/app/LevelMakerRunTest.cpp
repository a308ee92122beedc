// Whole runs of the game program making the player's own levels from the command line, as a bot or
// a test does: a picture imported, a shared code kept, and the report telling what was made.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameRun.h"
#include "game/level/LevelCode.h"
#include "game/level/LevelPictures.h"
#include "platform/render/Picture.h"

namespace {

using _0_Quarrion::Scripts::LevelCode;
using _0_Quarrion::Scripts::LevelPictures;
using ::testing::HasSubstr;

// A heart-ish drawing: red bricks on no background, with a grey wall row above them.
engine::Picture Drawing() {
    // Bricks fill x 10 to 39 and y 10 to 29, 600 in all. The wall pixel is set once per column at
    // row 45, clear of the bricks, so neither overwrites the other.
    engine::Picture picture(50, 50);
    for (int x = 10; x < 40; ++x) {
        for (int y = 10; y < 30; ++y) picture.SetPixel(x, y, engine::Color::FromBytes(200, 30, 40));
        picture.SetPixel(x, 45, LevelPictures::kWallColor);
    }
    return picture;
}

// Each test gets its own game folder, emptied at construction and removed at the end. Runs within
// one test share it, so a level made by one run is still there for the next.
class LevelMakerRun : public ::testing::Test {
protected:
    std::string Log() const {
        std::ifstream in(game_.Folder() / "pixelbricks.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Only builds the path; the file need not exist, which the refusal test relies on.
    std::filesystem::path Mine(const std::string& name) const {
        return game_.Folder() / "levels/mine" / name;
    }

    test::GameRun game_{"pb-maker"};
};

TEST_F(LevelMakerRun, ACodeIsKeptAsANewLevelWithTheSamePixels) {
    const std::string code = LevelCode::Encode(Drawing());
    // Run gives null on any non-zero exit, so each report is checked to be an object before its
    // fields are trusted.
    nlohmann::json r = game_.Run({"--frames", "2", "--level-code", code});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelMaker"]["count"], 1);
    EXPECT_EQ(r["levelMaker"]["lastLevel"], 1);
    EXPECT_EQ(r["levelMaker"]["lastCode"], code);
    EXPECT_EQ(LevelPictures::Load(Mine("01.png").string()), Drawing());

    // The same code again, from a shared address, is another level: nothing is written over.
    r = game_.Run({"--frames", "2", "--level-code", "https://example.org/pixelbricks.html#level=" + code});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelMaker"]["count"], 2);
    EXPECT_EQ(r["levelMaker"]["lastLevel"], 2);
    EXPECT_EQ(LevelPictures::Load(Mine("02.png").string()), Drawing());
    // The logged code is the bare one, without the address that stood before it in the flag.
    EXPECT_THAT(Log(), HasSubstr("--level-code: the code is my level 2, code " + code));

    // With no level flag, the count of 2 can only come from the files the earlier runs left. It
    // also proves there is a report, since lastCode would equal nullptr on a null one too.
    r = game_.Run({"--frames", "2"});
    EXPECT_EQ(r["levelMaker"]["count"], 2);
    EXPECT_EQ(r["levelMaker"]["lastCode"], nullptr) << "nothing was made in this run";
}

TEST_F(LevelMakerRun, ABadCodeOrPictureEndsTheRunWithTheReasonAndKeepsNothing) {
    std::string damaged = LevelCode::Encode(Drawing());
    // Swaps one character for one sure to differ: '0' becomes '1', anything else becomes '0'. The
    // length stays the same, so only the content is wrong.
    damaged[10] = damaged[10] == '0' ? '1' : '0';
    // ExitCode rather than Run, which would turn the 2 into a null report.
    EXPECT_EQ(game_.ExitCode({"--frames", "2", "--level-code", damaged}), 2);
    EXPECT_THAT(Log(), HasSubstr("level code: the code is damaged"));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts.
    std::ofstream(game_.Folder() / "cat.jpg") << "not a picture";
    EXPECT_EQ(game_.ExitCode({"--frames", "2", "--import-level", (game_.Folder() / "cat.jpg").string()}), 2);
    EXPECT_THAT(Log(), HasSubstr("cat.jpg: not a PNG, JPEG, BMP or GIF picture"));
    EXPECT_FALSE(std::filesystem::exists(Mine("01.png")));
}

TEST_F(LevelMakerRun, AnImportedPictureBecomesTheNextLevel) {
    // The green subject covers x 20 to 59 and y 20 to 39, 40 by 20 on white.
    engine::Picture photo(80, 60);
    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 60; ++y)
            photo.SetPixel(x, y,
                           x >= 20 && x < 60 && y >= 20 && y < 40 ? engine::Color::FromBytes(30, 160, 60)
                                                                  : engine::Color(1, 1, 1, 1));
    photo.Save(game_.Folder() / "photo.png");
    const nlohmann::json r =
        game_.Run({"--frames", "2", "--import-level", (game_.Folder() / "photo.png").string()});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelMaker"]["count"], 1);
    const engine::Picture level = LevelPictures::Load(Mine("01.png").string());
    // The subject is twice as wide as high, so on the square grid the middle is expected to be
    // brick and row 45 empty.
    EXPECT_EQ(level.GetPixel(25, 25), engine::Color::FromBytes(30, 160, 60));
    EXPECT_EQ(level.GetPixel(25, 45).a, 0.0f) << "the white around the subject is taken out";
    // Ties the reported code to the saved file: decoding it must give every pixel of the level,
    // not just the two sampled above.
    EXPECT_EQ(LevelCode::Decode(r["levelMaker"]["lastCode"].get<std::string>()), level);
    EXPECT_THAT(Log(), HasSubstr("photo.png is my level 1, code "));
}

}  // namespace

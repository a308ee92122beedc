// Whole runs of the game program through the level editor as a player goes through it: the My
// Levels list's New level tile and a tile's Edit button, strokes of a finger on the canvas
// (--draw), a save that is checked first, a test play that comes back to the picture, and the
// questions before a clear or before leaving unsaved work.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DroppedPictures.h"
#include "app/GameRun.h"
#include "game/level/LevelCode.h"
#include "game/level/LevelPictures.h"
#include "maker/MyLevels.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/render/Picture.h"

namespace {

using _0_Quarrion::Scripts::LevelCode;
using _0_Quarrion::Scripts::LevelPictures;
using ::testing::HasSubstr;

// The first two colours of the editor page's palette.
const engine::Color kRed = engine::Color::FromBytes(0xE8, 0x34, 0x3F);
const engine::Color kOrange = engine::Color::FromBytes(0xF5, 0x7F, 0x20);

// A red box from (10, 22) to (39, 30) filled orange, under a wall from (5, 45) to (44, 45): what the
// strokes of kBoxStrokes draw.
engine::Picture Box() {
    engine::Picture picture(50, 50);
    for (int x = 10; x <= 39; ++x)
        for (int y = 22; y <= 30; ++y)
            picture.SetPixel(x, y, x == 10 || x == 39 || y == 22 || y == 30 ? kRed : kOrange);
    for (int x = 5; x <= 44; ++x) picture.SetPixel(x, 45, LevelPictures::kWallColor);
    return picture;
}

const std::vector<std::string> kBoxStrokes = {
    "--draw", "ED_WallBtn",  "--draw", "5,45-44,45",  "--draw", "Swatch_1",    "--draw", "ED_LineBtn",
    "--draw", "10,22-39,22", "--draw", "39,22-39,30", "--draw", "39,30-10,30", "--draw", "10,30-10,22",
    "--draw", "Swatch_2",    "--draw", "ED_FillBtn",  "--draw", "20,27"};

class LevelEditorRun : public ::testing::Test {
protected:
    std::string Log() const {
        std::ifstream in(game_.Folder() / "pixelbricks.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(game_.Folder() / "levels/mine" / name);
    }
    // The menu opened and the start popups closed, the list and then `tile` pressed, then `more`.
    nlohmann::json InTheEditor(const std::string& tile, std::vector<std::string> more,
                               const std::string& seconds = "12") {
        std::vector<std::string> flags = {"--seconds", seconds,
                                          "--press",   "MenuAd_CloseBtn",
                                          "--press",   "DailyBonus_CloseBtn",
                                          "--press",   "GiftBox_CloseBtn",
                                          "--press",   "CreateBtn",
                                          "--press",   tile};
        flags.insert(flags.end(), more.begin(), more.end());
        return game_.Run(flags);
    }
    static std::vector<std::string> Then(std::vector<std::string> flags,
                                         const std::vector<std::string>& more) {
        flags.insert(flags.end(), more.begin(), more.end());
        return flags;
    }

    test::GameRun game_{"pb-editor"};
};

TEST_F(LevelEditorRun, APictureDrawnWithAFingerIsSavedAsANewLevelAndTheBotWinsIt) {
    nlohmann::json r = InTheEditor("ML_NewBtn", Then(kBoxStrokes, {"--draw", "ED_SaveBtn"}));
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 17) << "the editor stays open";
    EXPECT_EQ(r["levelMaker"]["count"], 1);
    EXPECT_EQ(r["levelMaker"]["editor"]["level"], 1) << "the next save goes over the level it made";
    EXPECT_EQ(r["levelMaker"]["editor"]["unsaved"], false);
    ASSERT_TRUE(Exists("01.png"));
    EXPECT_EQ(LevelPictures::Load((game_.Folder() / "levels/mine/01.png").string()), Box());
    EXPECT_THAT(Log(), HasSubstr("level editor: saved as my level 1"));

    r = game_.Run({"--seed", "7", "--play", "mine:easy:1", "--autoplay", "--seconds", "900"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["play"]["outcome"], "won");
    EXPECT_EQ(r["levelNumber"], 1);
    EXPECT_THAT(Log(), HasSubstr("autoplay: the last brick goes at"));
}

TEST_F(LevelEditorRun, APictureThatCannotBeALevelIsNotSavedAndTheToastSaysWhy) {
    const nlohmann::json r =
        InTheEditor("ML_NewBtn", {"--draw", "ED_WallBtn", "--draw", "5,5-40,5", "--draw", "ED_SaveBtn"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 17);
    EXPECT_EQ(r["levelMaker"]["count"], 0);
    EXPECT_FALSE(Exists("01.png"));
    EXPECT_THAT(Log(), HasSubstr("level editor: not saved: Your level: no breakable brick, the level "
                                 "could never be won"));
    EXPECT_EQ(r["levelMaker"]["editor"]["unsaved"], true);
}

// Test plays the unsaved picture at Easy; after the win the level-complete page's Next comes back to
// the editor with the picture and its strokes to undo, and the try paid nothing and kept nothing.
TEST_F(LevelEditorRun, TestPlaysThePictureAndComesBackToItWithItsHistory) {
    const nlohmann::json before = InTheEditor("ML_NewBtn", {});
    ASSERT_TRUE(before.is_object());
    const nlohmann::json r =
        InTheEditor("ML_NewBtn",
                    Then(kBoxStrokes, {"--draw", "ED_TestBtn", "--seed", "7", "--autoplay", "--press",
                                       "Help_BackBtn@8", "--press", "LC_NextBtn"}),
                    "900");
    ASSERT_TRUE(r.is_object());
    EXPECT_THAT(Log(), HasSubstr("level editor: test play at Easy"));
    EXPECT_THAT(Log(), HasSubstr("autoplay: the last brick goes at"));
    EXPECT_THAT(Log(), HasSubstr("level editor: back from the test play"));
    EXPECT_EQ(r["page"], 17);
    EXPECT_EQ(r["levelMaker"]["editor"]["code"], LevelCode::Encode(Box()));
    EXPECT_EQ(r["levelMaker"]["editor"]["canUndo"], true);
    EXPECT_EQ(r["levelMaker"]["editor"]["unsaved"], true);
    EXPECT_EQ(r["levelMaker"]["count"], 0) << "a test play keeps no file";
    EXPECT_EQ(r["progress"]["diamonds"], before["progress"]["diamonds"]) << "a try is no level won";
    engine::SqlitePrefs after(game_.Folder() / engine::SqlitePrefs::DefaultFileName);
    EXPECT_FALSE(after.HasKey("Mine_Easy_StarsPrefs0"));
    EXPECT_EQ(Log().find("cannot be read"), std::string::npos);
}

// The play banner of a try names the picture as the editor's title does, never "level 0"; a level
// of one's own played from the list shows its number, as the other sets do.
TEST_F(LevelEditorRun, ATestPlaysBannerNamesThePictureAndALevelFromTheListShowsItsNumber) {
    nlohmann::json r = InTheEditor("ML_NewBtn", Then(kBoxStrokes, {"--draw", "ED_TestBtn"}), "9");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 4) << "in play";
    EXPECT_EQ(r["play"]["banner"], "New level");

    r = InTheEditor("ML_NewBtn", Then(kBoxStrokes, {"--draw", "ED_SaveBtn"}));
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(r["levelMaker"]["count"], 1);
    r = InTheEditor("Edit_1", {"--draw", "ED_TestBtn"}, "9");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["play"]["banner"], "Level 1");

    r = InTheEditor("MyLevel_1", {}, "9");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 4);
    EXPECT_EQ(r["play"]["banner"], "关卡 1");
}

// A bot that never moves loses the try; the level-failed page's retry comes back to the editor too.
TEST_F(LevelEditorRun, ALostTestPlayComesBackToThePictureToo) {
    const nlohmann::json r = InTheEditor(
        "ML_NewBtn",
        Then(kBoxStrokes, {"--draw", "ED_TestBtn", "--seed", "3", "--autoplay", "idle", "--press",
                           "Help_BackBtn@8", "--press", "AddLife_NoBtn", "--press", "Pause_RetryBtn"}),
        "400");
    ASSERT_TRUE(r.is_object());
    EXPECT_THAT(Log(), HasSubstr("level editor: back from the test play"));
    EXPECT_EQ(r["page"], 17);
    EXPECT_EQ(r["levelMaker"]["editor"]["code"], LevelCode::Encode(Box()));
    EXPECT_EQ(r["levelMaker"]["editor"]["canUndo"], true);
}

// A picture dropped on the window while the editor shows comes onto the canvas, cropped, scaled and
// reduced as an imported level is, to touch up before it is saved; a file that is no picture is said.
TEST_F(LevelEditorRun, APictureDroppedOnTheEditorComesOntoTheCanvasUnsaved) {
    test::WriteDroppedPictures(game_.Folder(), kRed);
    const nlohmann::json r =
        InTheEditor("ML_NewBtn", {"--draw", "Swatch_1", "--draw", "2,2", "--drop",
                                  (game_.Folder() / "card.png").string() + "@5", "--drop",
                                  (game_.Folder() / "notes.gif").string() + "@6"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 17);
    EXPECT_EQ(r["levelMaker"]["editor"]["code"],
              LevelCode::Encode(_0_Quarrion::Scripts::MyLevels::Imported(game_.Folder() / "card.png")));
    EXPECT_EQ(r["levelMaker"]["editor"]["unsaved"], true);
    EXPECT_EQ(r["levelMaker"]["editor"]["canUndo"], true);
    EXPECT_EQ(r["levelMaker"]["count"], 0) << "nothing is kept before the player saves";
    EXPECT_THAT(Log(), HasSubstr("card.png is on the canvas"));
    EXPECT_THAT(Log(), HasSubstr("level editor: " + (game_.Folder() / "notes.gif").string() +
                                 ": not a PNG, JPEG, BMP or GIF picture"));
}

TEST_F(LevelEditorRun, EditOpensALevelAndSavesOverIt) {
    ASSERT_TRUE(game_.Run({"--frames", "1", "--level-code", LevelCode::Encode(Box())}).is_object());
    const nlohmann::json r = InTheEditor("Edit_1", {"--draw", "Swatch_1", "--draw", "ED_PencilBtn", "--draw",
                                                    "0,0-3,0", "--draw", "ED_SaveBtn"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 17);
    EXPECT_EQ(r["levelMaker"]["count"], 1);
    engine::Picture expected = Box();
    for (int x = 0; x <= 3; ++x) expected.SetPixel(x, 0, kRed);
    EXPECT_EQ(LevelPictures::Load((game_.Folder() / "levels/mine/01.png").string()), expected);
    EXPECT_FALSE(Exists("02.png"));
}

TEST_F(LevelEditorRun, BackAsksBeforeUnsavedWorkIsLeftAndClearAsksFirst) {
    nlohmann::json r = InTheEditor("ML_NewBtn", Then(kBoxStrokes, {"--draw", "ED_ClearBtn", "--draw",
                                                                   "ED_NoBtn", "--draw", "ED_BackBtn"}));
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 17) << "the question is on the editor";
    EXPECT_EQ(r["levelMaker"]["editor"]["code"], LevelCode::Encode(Box())) << "No keeps the picture";

    r = InTheEditor("ML_NewBtn",
                    Then(kBoxStrokes, {"--draw", "ED_ClearBtn", "--draw", "ED_YesBtn", "--draw", "ED_UndoBtn",
                                       "--draw", "ED_RedoBtn", "--draw", "ED_UndoBtn"}));
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelMaker"]["editor"]["code"], LevelCode::Encode(Box())) << "the clear is undone";
    EXPECT_EQ(r["levelMaker"]["editor"]["canRedo"], true);

    r = InTheEditor("ML_NewBtn", Then(kBoxStrokes, {"--draw", "ED_BackBtn", "--draw", "ED_YesBtn"}));
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 15) << "Yes leaves for the list";
    EXPECT_EQ(r["levelMaker"]["count"], 0);
}

// The picture is drawn well before 8 s; the back key comes then.
TEST_F(LevelEditorRun, TheBackKeyIsTheEditorsBackButtonAndNeverOpensTheExitPrompt) {
    nlohmann::json r = InTheEditor("ML_NewBtn", Then(kBoxStrokes, {"--back", "8"}), "9");
    ASSERT_TRUE(r.is_object());
    EXPECT_FALSE(test::ExitPromptOpen(r)) << r["popups"];
    EXPECT_EQ(r["page"], 17) << "the question is on the editor";
    EXPECT_EQ(r["levelMaker"]["editor"]["unsaved"], true);
    EXPECT_EQ(r["levelMaker"]["editor"]["code"], LevelCode::Encode(Box()));

    r = InTheEditor("ML_NewBtn", Then(kBoxStrokes, {"--back", "8", "--press", "ED_YesBtn@8.5"}), "9");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 15) << "the question's Yes leaves for the list";
    EXPECT_FALSE(test::ExitPromptOpen(r)) << r["popups"];

    // A second back key says no to the question: its Yes is gone, the picture and the editor stay.
    r = InTheEditor("ML_NewBtn",
                    Then(kBoxStrokes, {"--back", "8", "--back", "8.5", "--press", "ED_YesBtn@9"}), "9.5");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 17);
    EXPECT_FALSE(test::ExitPromptOpen(r)) << r["popups"];
    EXPECT_EQ(r["levelMaker"]["editor"]["code"], LevelCode::Encode(Box()));

    r = InTheEditor("ML_NewBtn", Then(kBoxStrokes, {"--draw", "ED_SaveBtn", "--back", "8"}), "9");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 15) << "a saved picture leaves at once";
    EXPECT_EQ(r["levelMaker"]["count"], 1);
    EXPECT_FALSE(test::ExitPromptOpen(r)) << r["popups"];
}

TEST_F(LevelEditorRun, AStrokeThatCannotBeReadIsRefusedOnTheCommandLine) {
    for (const char* bad : {"3,4-", "3,50", "3;4", "1,2-3"}) {
        EXPECT_EQ(game_.ExitCode({"--frames", "1", "--draw", bad}), 2) << bad;
    }
}

}  // namespace

// Whole runs of the game program through the My Levels page as a player goes through it: the
// menu's Create button, the list of the player's own levels, a copy, a delete that asks first, and
// a level of one's own played and won by the bot at Easy and at Hard.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/DroppedPictures.h"
#include "app/GameRun.h"
#include "game/level/LevelCode.h"
#include "game/level/LevelPictures.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/render/Picture.h"

namespace {

using _0_Quarrion::Scripts::LevelCode;
using _0_Quarrion::Scripts::LevelPictures;

// A small drawing: a band of red bricks under a grey wall, open to the balls below.
engine::Picture Drawing(engine::Color colour) {
    engine::Picture picture(50, 50);
    for (int x = 15; x < 35; ++x) {
        for (int y = 30; y < 34; ++y) picture.SetPixel(x, y, colour);
        picture.SetPixel(x, 40, LevelPictures::kWallColor);
    }
    return picture;
}

const engine::Color kRed = engine::Color::FromBytes(210, 40, 40);
const engine::Color kGreen = engine::Color::FromBytes(40, 170, 60);

class MyLevelsRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game_
                        .Run({"--frames", "1", "--level-code", LevelCode::Encode(Drawing(kRed)),
                              "--level-code", LevelCode::Encode(Drawing(kGreen))})
                        .is_object());
    }
    std::string Log() const {
        std::ifstream in(game_.Folder() / "pixelbricks.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const {
        return std::filesystem::exists(game_.Folder() / "levels/mine" / name);
    }
    // The menu opened and the start popups closed, then `presses` as soon as each can be pressed.
    nlohmann::json OnTheList(std::vector<std::string> presses, std::vector<std::string> more = {}) {
        std::vector<std::string> flags = {
            "--seconds",           "12",      "--press",          "MenuAd_CloseBtn", "--press",
            "DailyBonus_CloseBtn", "--press", "GiftBox_CloseBtn", "--press",         "CreateBtn"};
        for (const std::string& press : presses) flags.insert(flags.end(), {"--press", press});
        flags.insert(flags.end(), more.begin(), more.end());
        return game_.Run(flags);
    }

    test::GameRun game_{"pb-mylevels"};
};

TEST_F(MyLevelsRun, TheCreateButtonOpensTheListOfTheLevelsInOrder) {
    const nlohmann::json r = OnTheList({});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 15) << "the My Levels page";
    EXPECT_EQ(r["myLevelType"], "Mine");
    EXPECT_EQ(r["levelMaker"]["count"], 2);
}

TEST_F(MyLevelsRun, ACopyIsANewLevelAfterTheOthers) {
    const nlohmann::json r = OnTheList({"Copy_1"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelMaker"]["count"], 3);
    EXPECT_EQ(LevelPictures::Load((game_.Folder() / "levels/mine/03.png").string()), Drawing(kRed));
}

TEST_F(MyLevelsRun, ADeleteAsksFirstAndKeepingTheLevelKeepsIt) {
    nlohmann::json r = OnTheList({"Delete_2", "ML_DeleteNoBtn"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelMaker"]["count"], 2);
    EXPECT_TRUE(Exists("02.png"));
    r = OnTheList({"Delete_2", "ML_DeleteYesBtn"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelMaker"]["count"], 1);
    EXPECT_FALSE(Exists("02.png"));
    EXPECT_TRUE(Exists("01.png"));
}

TEST_F(MyLevelsRun, TheBotWinsALevelOfOnesOwnAtEasyAndAtHardWithTheBiggerPicture) {
    std::map<std::string, int> stars;
    for (const char* difficulty : {"easy", "hard"}) {
        const nlohmann::json r = game_.Run({"--seed", "7", "--play", std::string("mine:") + difficulty + ":2",
                                            "--autoplay", "--seconds", "900"});
        ASSERT_TRUE(r.is_object()) << difficulty;
        EXPECT_EQ(r["myLevelType"], "Mine");
        EXPECT_EQ(r["levelNumber"], 2);
        EXPECT_EQ(r["play"]["outcome"], "won") << difficulty;
        EXPECT_EQ(r["level"]["cellsList"], std::string(difficulty) == "hard" ? 10000 : 2500);
        stars[difficulty] = r["play"]["levelStarsCount"].get<int>();
        EXPECT_EQ(Log().find("ERROR level"), std::string::npos) << "the level was built whole";
    }
    // The stars of each win are that difficulty's record of the level.
    engine::SqlitePrefs prefs(game_.Folder() / engine::SqlitePrefs::DefaultFileName);
    EXPECT_EQ(prefs.GetInt("Mine_Easy_StarsPrefs2", 0), stars["easy"]);
    EXPECT_EQ(prefs.GetInt("Mine_Hard_StarsPrefs2", 0), stars["hard"]);
}

TEST_F(MyLevelsRun, AfterAWinNextComesBackToTheList) {
    const nlohmann::json r = game_.Run({"--seed", "7", "--play", "mine:medium:1", "--autoplay", "--press",
                                        "LC_NextBtn", "--seconds", "900"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 15);
    EXPECT_EQ(r["levelDifficulty"], "Medium");
}

TEST_F(MyLevelsRun, APictureDroppedOnTheListBecomesALevelShownInTheEditorAndABadOneIsSaid) {
    test::WriteDroppedPictures(game_.Folder(), kRed);
    const nlohmann::json r = OnTheList({}, {"--drop", (game_.Folder() / "card.png").string() + "@4", "--drop",
                                            (game_.Folder() / "notes.gif").string() + "@5"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 17) << "the new level opens in the editor, to be touched up";
    EXPECT_EQ(r["levelMaker"]["editor"]["level"], 3);
    EXPECT_EQ(r["levelMaker"]["editor"]["unsaved"], false) << "the drop is kept once, not pasted again";
    EXPECT_EQ(r["levelMaker"]["count"], 3);
    EXPECT_TRUE(Exists("03.png"));
    EXPECT_NE(Log().find("card.png is my level 3"), std::string::npos);
    EXPECT_NE(Log().find("notes.gif: not a PNG, JPEG, BMP or GIF picture"), std::string::npos);
    EXPECT_NE(Log().find("ShowToast msg=That picture can't be a level: notes.gif: not a PNG"),
              std::string::npos)
        << "the toast names the picture by its name, not its folder";
}

// The picture button on a desktop starts the system's file chooser (a stand-in zenity here) with
// the game's title; with no chooser installed the toast says to drop a picture instead. (The
// arguments the chooser gets and its answer arriving as a dropped file are PicturePickerTest's: the
// game's fast clock ends the run, and closes the chooser, before a real process answers.)
TEST_F(MyLevelsRun, ThePictureButtonStartsTheFileChooserOrSaysToDropAPicture) {
    const std::filesystem::path bin = game_.Folder() / "bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "zenity") << "#!/bin/sh\nexit 1\n";
    std::filesystem::permissions(bin / "zenity", std::filesystem::perms::owner_all);
    // The game finds the chooser on the PATH it is given; the test's own comes back at the end.
    struct PathFor {
        explicit PathFor(const std::filesystem::path& folder)
            : old(std::getenv("PATH") ? std::getenv("PATH") : "") {
            setenv("PATH", folder.c_str(), 1);
        }
        ~PathFor() { setenv("PATH", old.c_str(), 1); }
        std::string old;
    } onlyBin(bin);

    nlohmann::json r = OnTheList({"ML_PictureBtn"});
    ASSERT_TRUE(r.is_object());
    EXPECT_NE(Log().find("device: asking for a picture (\"Choose a picture for a level\") through " +
                         (bin / "zenity").string()),
              std::string::npos);
    EXPECT_EQ(Log().find("ShowToast msg=No file chooser here"), std::string::npos);

    std::filesystem::remove(bin / "zenity");
    r = OnTheList({"ML_PictureBtn"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelMaker"]["count"], 2);
    EXPECT_NE(Log().find("ShowToast msg=No file chooser here: drop a picture on the window"),
              std::string::npos);
}

TEST_F(MyLevelsRun, TheSharePageShowsTheLevelsAddressAsAQrCode) {
    const nlohmann::json r = OnTheList({"Share_2", "SL_ShareBtn"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 16) << "the share page";
    EXPECT_EQ(r["levelMaker"]["lastLevel"], 2);
    const std::string code = LevelCode::Encode(Drawing(kGreen));
    EXPECT_EQ(r["levelMaker"]["lastCode"], code);
    EXPECT_NE(Log().find("share level: pixelbricks.html#level=" + code), std::string::npos);
}

// The back key on the list and the share page goes where their Back buttons go, and on a delete
// question it says no first; the exit prompt stays for the menu.
TEST_F(MyLevelsRun, TheBackKeyOnTheListAndTheSharePageIsTheirBackButton) {
    nlohmann::json r = OnTheList({}, {"--back", "8"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 0) << "the list goes back to the menu";
    EXPECT_FALSE(test::ExitPromptOpen(r)) << r["popups"];

    r = OnTheList({"Share_2"}, {"--back", "8"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 15) << "the share page goes back to the list";
    EXPECT_FALSE(test::ExitPromptOpen(r)) << r["popups"];

    r = OnTheList({"Delete_2"}, {"--back", "8", "--back", "9", "--back", "10"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelMaker"]["count"], 2) << "the first back key kept the level";
    EXPECT_EQ(r["page"], 0) << "the second left the list";
    EXPECT_TRUE(test::ExitPromptOpen(r)) << "the third, on the menu, is the exit prompt's: " << r["popups"];
}

// Noise: every pixel one of `colours` random colours, or now and then empty.
engine::Picture Noise(int colours, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<engine::Color> palette;
    for (int c = 0; c < colours; ++c)
        palette.push_back(engine::Color::FromBytes(static_cast<uint8_t>(random() % 200),
                                                   static_cast<uint8_t>(random() % 256),
                                                   static_cast<uint8_t>(c)));
    engine::Picture picture(50, 50);
    std::uniform_int_distribution<int> pixel(0, colours);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            if (const int c = pixel(random); c > 0) picture.SetPixel(x, y, palette[c - 1]);
    return picture;
}

// The share page of the noisiest level an import can give (32 colours) shows its QR code; a level
// in 200 colours, too detailed for any QR code, has the page say so where the code would be.
TEST_F(MyLevelsRun, TheSharePageShowsTheNoisiestImportsQrCodeAndSaysWhenALevelHasNone) {
    ASSERT_TRUE(game_
                    .Run({"--frames", "1", "--level-code", LevelCode::Encode(Noise(32, 5)), "--level-code",
                          LevelCode::Encode(Noise(200, 6))})
                    .is_object());
    nlohmann::json r = OnTheList({"Share_3"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 16);
    EXPECT_NE(Log().find("share level: a QR code of 145 modules a side"), std::string::npos);
    r = OnTheList({"Share_4"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 16);
    EXPECT_NE(Log().find("share level: level code: the text is too long for a QR code"), std::string::npos);
}

// A shared address opened in the browser: the level is kept and My Levels opens on it; a damaged
// one is only said, and the game goes on.
TEST_F(MyLevelsRun, AnOpenedSharedLevelIsKeptAndTheListShowsIt) {
    const std::string code = LevelCode::Encode(Drawing(kRed));
    nlohmann::json r = game_.Run({"--seconds", "3", "--open-level", "pixelbricks.html#level=" + code});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 15);
    EXPECT_EQ(r["levelMaker"]["count"], 3);
    EXPECT_EQ(LevelPictures::Load((game_.Folder() / "levels/mine/03.png").string()), Drawing(kRed));

    r = game_.Run({"--seconds", "3", "--open-level", code.substr(0, code.size() / 34 * 17)});
    ASSERT_TRUE(r.is_object()) << "a damaged shared level does not stop the game";
    EXPECT_EQ(r["page"], 15);
    EXPECT_EQ(r["levelMaker"]["count"], 3);
    EXPECT_NE(Log().find("--open-level: level code: the code is damaged"), std::string::npos);
}

}  // namespace

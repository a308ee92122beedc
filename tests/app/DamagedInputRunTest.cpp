// Whole runs of the game program against what players do to its files and its command line: each
// used to crash, hang or lose progress, and must now end cleanly with a clear word.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameRun.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

class DamagedInputRun : public ::testing::Test {
protected:
    std::string Log() const {
        std::ifstream in(game_.Folder() / "pixelbricks.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    test::GameRun game_{"pb-damaged"};
};

TEST_F(DamagedInputRun, AReportThatCannotBeWrittenEndsTheRunNonZero) {
    EXPECT_EQ(
        game_.ExitCode({"--frames", "5", "--report", (game_.Folder() / "no-folder" / "r.json").string()}), 1);
    EXPECT_NE(Log().find("report: cannot write"), std::string::npos);
}

TEST_F(DamagedInputRun, NumbersTheRunCannotHonourAreRefusedBeforeItStarts) {
    EXPECT_EQ(game_.ExitCode({"--play", "classic:easy:99999999999999999999", "--frames", "5"}), 2);
    EXPECT_NE(game_.ExitCode({"--seconds", "nan"}), 0);
    EXPECT_NE(game_.ExitCode({"--frames", "5", "--screenshot", "shot.bmp"}), 0);
    EXPECT_NE(game_.ExitCode({"--back", "nan", "--frames", "5"}), 0);
    EXPECT_EQ(game_.ExitCode({"--play", "classic:easy:51", "--frames", "5"}), 2);
    EXPECT_NE(Log().find("--play: the classic set has 50 levels; got level 51"), std::string::npos);
    for (const char* clock : {"2026-12-24T09:00:00+-1:00", "1969-12-31T23:00:00Z", "0999-01-01T00:00:00Z"}) {
        EXPECT_EQ(game_.ExitCode({"--clock", clock, "--frames", "5"}), 2) << clock;
    }
}

// Counters edited to values that would lock the first level and keep the ball from launching are
// read back into range, and the bot wins level 1 as on a fresh install.
TEST_F(DamagedInputRun, OutOfRangeCountersNeverLockThePlayerOut) {
    {
        engine::SqlitePrefs prefs(game_.Folder() / engine::SqlitePrefs::DefaultFileName);
        prefs.SetInt("classicEasyLevels", 0);
        prefs.SetInt("FirstTime", 7);
        prefs.SetInt("DiamondsCount", INT_MAX - 5);
    }
    const nlohmann::json r =
        game_.Run({"--seed", "7", "--play", "classic:easy:1", "--autoplay", "--seconds", "900"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["play"]["outcome"], "won");
    EXPECT_EQ(r["progress"]["classicEasyLevels"], 2);
    EXPECT_EQ(r["progress"]["diamonds"], INT_MAX) << "the win's diamonds stop at the largest count";
    EXPECT_NE(Log().find("stored \"classicEasyLevels\" is 0"), std::string::npos);
}

// Pipes under the names of the saved progress, the log and the reminder schedule used to block
// the start for ever; now each is left alone with a word in the console and the run goes on.
TEST_F(DamagedInputRun, PipesUnderThePlayersFileNamesAreLeftAloneAndTheRunGoesOn) {
    for (const char* name : {"prefs.sqlite", "pixelbricks.log", "notifications.json"}) {
        ASSERT_EQ(mkfifo((game_.Folder() / name).c_str(), 0600), 0) << name;
    }
    EXPECT_EQ(game_.ExitCode({"--frames", "200"}), 0);
    EXPECT_EQ(std::filesystem::status(game_.Folder() / "prefs.sqlite").type(),
              std::filesystem::file_type::fifo);
}

// A player's own level that no ball could ever clear is refused with the error a broken picture
// gets; the run carries on and ends cleanly.
TEST_F(DamagedInputRun, AnUnwinnableLevelPictureIsRefusedNamingTheFile) {
    const std::filesystem::path levels = game_.Folder() / "levels";
    std::filesystem::create_directories(levels / "classic");
    std::filesystem::create_directories(levels / "special");
    std::filesystem::copy_file(PB_TEST_FIXTURES "/../fuzz/corpus/level_picture/walled-in.png",
                               levels / "classic" / "01.png");
    const nlohmann::json r =
        game_.Run({"--levels", levels.string(), "--play", "classic:easy:1", "--seconds", "10"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 1) << "the level list stays";
    EXPECT_NE(Log().find("level picture: " + (levels / "classic" / "01.png").string() +
                         ": the brick at (25, 24) is walled in"),
              std::string::npos);
}

}  // namespace

// Whole runs of the game program as a player's session: a fresh data folder, the menus pressed
// through to Classic Easy 1, the bot at the paddle and the report read back. A headless fast run
// draws nothing, so fifteen minutes of play take well under a second.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLevelCompleteSlot = 5;
constexpr int kRetrySlot = 6;

class AutoplayRun : public ::testing::Test {
protected:
    AutoplayRun() : folder_(fs::temp_directory_path() / ("pb-autoplay-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~AutoplayRun() override { fs::remove_all(folder_); }

    // Runs the game with these flags after the common ones; the report, or null if the run failed.
    nlohmann::json Run(std::vector<std::string> flags) {
        const std::string report = (folder_ / "r.json").string();
        std::vector<std::string> args = {PB_GAME_BINARY, "--headless", "--fast", "--data-dir", folder_.string(),
                                         "--report",     report};
        args.insert(args.end(), flags.begin(), flags.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // The game's own log lines would bury the test's output.
            if (!freopen("/dev/null", "w", stdout)) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return nullptr;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path folder_;
};

TEST_F(AutoplayRun, TheBotClearsTheFirstLevelForItsDiamondsAndTheNextLevel) {
    const nlohmann::json r = Run({"--seed", "7", "--play", "classic:easy:1", "--autoplay", "--seconds", "900"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["play"]["outcome"], "won");
    EXPECT_EQ(r["page"], kLevelCompleteSlot);
    EXPECT_EQ(r["progress"]["diamonds"], 20);
    EXPECT_EQ(r["progress"]["classicEasyLevels"], 2);
    EXPECT_LE(r["play"]["levelStarsCount"], 3);
    EXPECT_LE(r["pickups"]["star"]["dropped"], 3);
}

TEST_F(AutoplayRun, AStillPaddleLosesAfterTheReviveOfferAndAFailedVideo) {
    const nlohmann::json r =
        Run({"--play", "classic:easy:1", "--autoplay", "idle", "--video", "fail", "--seconds", "120"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["play"]["outcome"], "lost");
    EXPECT_EQ(r["page"], kRetrySlot);
    EXPECT_EQ(r["play"]["reviveOffered"], true);
    EXPECT_EQ(r["progress"]["diamonds"], 0);
    EXPECT_EQ(r["progress"]["classicEasyLevels"], 1);
}

}  // namespace

// The bot plays every shipped level, each from a fresh data folder with its set and difficulty
// opened: every one must come to an end (won, or lost to bombs and falls) well inside fifteen
// minutes of play, with the program exiting cleanly. This catches levels whose picture can trap
// a ball for good. Slow (minutes), so it runs under `make soak`, not `make test`.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

struct LevelCase {
    std::string set;         // "classic" or "special"
    std::string difficulty;  // "easy", "medium" or "hard"
    int level;
};

std::string Name(const LevelCase& c) {
    return c.set + "_" + c.difficulty + "_" + std::to_string(c.level);
}

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << Name(c);
}

std::vector<LevelCase> AllLevels() {
    std::vector<LevelCase> cases;
    for (const char* set : {"classic", "special"})
        for (const char* difficulty : {"easy", "medium", "hard"})
            for (int level = 1; level <= 50; ++level) cases.push_back({set, difficulty, level});
    return cases;
}

// The unlock counter's key: "classicHardLevels" and so on.
std::string UnlockKey(const LevelCase& c) {
    std::string difficulty = c.difficulty;
    difficulty[0] = static_cast<char>(std::toupper(difficulty[0]));
    return c.set + difficulty + "Levels";
}

class EveryLevel : public ::testing::TestWithParam<LevelCase> {
protected:
    EveryLevel() : folder_(fs::temp_directory_path() / ("pb-soak-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~EveryLevel() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_P(EveryLevel, TheBotBringsItToAnEnd) {
    const LevelCase& c = GetParam();
    {
        engine::SqlitePrefs prefs(folder_ / engine::SqlitePrefs::DefaultFileName);
        prefs.SetInt(UnlockKey(c), 50);
        prefs.SetInt("FirstTime", 1);  // the help overlay was seen on an earlier start
    }
    const std::string report = (folder_ / "r.json").string();
    std::vector<std::string> args = {PB_GAME_BINARY, "--headless", "--fast", "--data-dir", folder_.string(),
                                     "--seed", std::to_string(c.level), "--play",
                                     c.set + ":" + c.difficulty + ":" + std::to_string(c.level), "--autoplay",
                                     "--seconds", "900", "--report", report};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the program did not exit cleanly";
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["levelNumber"], c.level) << "the level was not reached";
    EXPECT_NE(r["play"]["outcome"], "playing")
        << "still playing after 15 minutes: " << r["level"]["colorCellsList"] << " bricks standing";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace

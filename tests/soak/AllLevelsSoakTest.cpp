// The bot plays every shipped level, each from a fresh data folder with its set and difficulty
// opened: every one must come to an end (won, or lost to bombs and falls) well inside fifteen
// minutes of play, with the program exiting cleanly. This catches levels whose picture can trap
// a ball for good. Slow (minutes), so it runs under `make soak`, not `make test`.

#include <gtest/gtest.h>

#include <cctype>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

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

using EveryLevel = ::testing::TestWithParam<LevelCase>;

TEST_P(EveryLevel, TheBotBringsItToAnEnd) {
    const LevelCase& c = GetParam();
    const test::GameRun game("pb-soak");
    {
        engine::SqlitePrefs prefs(game.Folder() / engine::SqlitePrefs::DefaultFileName);
        prefs.SetInt(UnlockKey(c), 50);
        prefs.SetInt("FirstTime", 1);  // the help overlay was seen on an earlier start
    }
    const nlohmann::json r = game.Run({"--seed", std::to_string(c.level), "--play",
                                       c.set + ":" + c.difficulty + ":" + std::to_string(c.level),
                                       "--autoplay", "--seconds", "900"});
    ASSERT_TRUE(r.is_object()) << "the program did not exit cleanly";
    EXPECT_EQ(r["levelNumber"], c.level) << "the level was not reached";
    EXPECT_NE(r["play"]["outcome"], "playing")
        << "still playing after 15 minutes: " << r["level"]["colorCellsList"] << " bricks standing";
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(AllLevels()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace

// The preferences file against the game being killed at any moment: the bot plays on from
// level to level while the program is killed with SIGKILL at random moments, over and over on
// one data folder. After every kill the file must pass SQLite's integrity check, must not have
// been set aside as damaged, and no counter that only ever grows (starts, diamonds, unlock
// counters, star records) may read less than it did after the kill before. Four lanes of 250
// kills each, 1,000 in all, each lane on its own folder; a run that ends before its kill counts
// as none. Slow (minutes), so it runs under `make soak`, not `make test`.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/SqlitePrefs.h"
#include "soak/QuietChild.h"

namespace {

constexpr int kKillsPerLane = 250;

struct StoreState {
    bool intact = false;
    std::string problem;
    std::map<std::string, long long> counters;  // the keys that only ever grow
};

bool OnlyGrows(const std::string& key) {
    return key == "SessionCount" || key == "DiamondsCount" || key.ends_with("Levels") ||
           key.find("_StarsPrefs") != std::string::npos;
}

// Opens the file as the next start of the game would (recovering its write-ahead log) and reads it.
StoreState ReadStore(const std::filesystem::path& file) {
    StoreState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.problem = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    const bool stepped = sqlite3_step(check) == SQLITE_ROW;
    const std::string verdict = stepped ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (verdict != "ok") {
        state.problem = "integrity check says: " + (stepped ? verdict : std::string(sqlite3_errmsg(db)));
        sqlite3_close(db);
        return state;
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            if (OnlyGrows(key)) state.counters[key] = sqlite3_column_int64(rows, 1);
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    state.intact = true;
    return state;
}

pid_t StartGame(const std::filesystem::path& folder, int level, int seed) {
    return soak::StartQuietly({PB_GAME_BINARY, "--headless", "--fast", "--data-dir", folder.string(),
                               "--seed", std::to_string(seed), "--play",
                               "classic:easy:" + std::to_string(level), "--autoplay", "--seconds", "900"});
}

bool SetAside(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

class DurabilitySoak : public ::testing::TestWithParam<int> {};

TEST_P(DurabilitySoak, KillsAtRandomMomentsNeitherDamageTheStoreNorTakeACounterBack) {
    const int lane = GetParam();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("pb-durability-" + std::to_string(getpid()) + "-" + std::to_string(lane));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / engine::SqlitePrefs::DefaultFileName;
    std::mt19937 random(static_cast<unsigned>(1000 + lane));
    std::uniform_int_distribution<int> killAfterMs(0, 700);

    std::map<std::string, long long> before;
    int kills = 0, corrupt = 0, backwards = 0, finishedFirst = 0;
    for (int run = 0; kills < kKillsPerLane && run < 2 * kKillsPerLane; ++run) {
        const auto unlocked = before.find("classicEasyLevels");
        const int level = unlocked == before.end() ? 1 : static_cast<int>(unlocked->second);
        const pid_t game = StartGame(folder, level, run);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++kills;
        } else {
            ++finishedFirst;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "run " << run << " status " << status;
        }
        if (!std::filesystem::exists(file)) continue;  // killed before the store was first made
        const StoreState now = ReadStore(file);
        if (!now.intact || SetAside(folder)) {
            ++corrupt;
            ADD_FAILURE() << "run " << run << ": the store is damaged: " << now.problem;
            break;
        }
        for (const auto& [key, value] : before) {
            auto found = now.counters.find(key);
            if (found == now.counters.end() || found->second < value) {
                ++backwards;
                ADD_FAILURE() << "run " << run << ": \"" << key << "\" went back from " << value << " to "
                              << (found == now.counters.end() ? -1 : found->second);
            }
        }
        before = now.counters;
    }
    std::cout << "durability lane " << lane << ": " << kills << " kills, " << finishedFirst
              << " runs ended before their kill, " << corrupt << " damaged stores, " << backwards
              << " counters gone backwards; at the end SessionCount " << before["SessionCount"]
              << ", classicEasyLevels " << before["classicEasyLevels"] << ", DiamondsCount "
              << before["DiamondsCount"] << "\n";
    EXPECT_EQ(kills, kKillsPerLane);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Lanes, DurabilitySoak, ::testing::Range(0, 4));

}  // namespace

/*
 * Checks how a damaged preferences file is renamed out of the way: the new name carries a UTC time
 * stamp, and a counter when that name is in use.
 */
#include <gtest/gtest.h>

#include "platform/prefs/MoveAside.h"
#include "platform/prefs/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The 600 ms are there to show that the time is cut, not rounded: the name ends in 05.
const std::chrono::system_clock::time_point FoundAt =
    std::chrono::sys_days{std::chrono::year{2026} / 1 / 2} + 3h + 4min + 5s + 600ms;

TEST(PrefsMoveAside, NameCarriesTheUtcTimeToTheSecond) {
    EXPECT_EQ(AsideName("/data/prefs.sqlite", FoundAt), "/data/prefs.sqlite.corrupt-20260102-030405");
}

TEST(PrefsMoveAside, TakenNamesAndTakenCompanionNamesAreSkipped) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite";
    testing::WriteBytes(folder / "prefs.sqlite.corrupt-20260102-030405", "older");
    // The name ending in -2 is free itself, but its -shm companion is not, so the counter moves on
    // to 3.
    testing::WriteBytes(folder / "prefs.sqlite.corrupt-20260102-030405-2-shm", "stray");

    EXPECT_EQ(AsideName(file, FoundAt), folder / "prefs.sqlite.corrupt-20260102-030405-3");
}

TEST(PrefsMoveAside, MissingFileIsReportedNotMoved) {
    testing::TempFolder folder;
    const MoveAsideResult result = MoveAside(folder / "prefs.sqlite", FoundAt);

    EXPECT_FALSE(result.moved);
    EXPECT_NE(result.error.find((folder / "prefs.sqlite").string()), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine

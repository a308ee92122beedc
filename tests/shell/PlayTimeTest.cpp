/*
 * Checks how the shell keeps total play time across runs. At start it reads the stored seconds
 * into PlayedTimer, and each report, quit or destruction writes that figure plus this run's game
 * time back to Prefs. The store is shared between engines, which lets one test play two runs in a
 * row. Tests with an earlier value must write it before the shell starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "platform/prefs/Prefs.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

using engine::LogLevel;
using engine::Prefs;
using Page = AdManager::PageType;

class ShellPlayTimeTest : public ShellTest {
protected:
    float Stored() const { return Prefs::Active().GetFloat("PlayedTime"); }
};

TEST_F(ShellPlayTimeTest, EveryReportStoresEarlierRunsPlusThisRunsGameTime) {
    Prefs::Active().SetFloat("PlayedTime", 100.0f);
    AdManager& shell = StartedShell();
    EXPECT_EQ(shell.PlayedTimer, 100.0f);

    RunUntil(10.0);
    shell.RunActions(Page::Menu, 1);
    EXPECT_NEAR(Stored(), 100.0f + engine::Time::GameTime(), 1e-3);
    EXPECT_NEAR(Stored(), 110.0f, 0.02f);

    // The sum is always made from the 100 read at start. Adding the run's time to the last stored
    // 110 would give 122 here.
    RunUntil(12.0);
    shell.RunActions(AdManager::Actiontype::Launch_Ad, 1);
    EXPECT_NEAR(Stored(), 112.0f, 0.02f) << "action reports store it too";
}

TEST_F(ShellPlayTimeTest, TimeSpentPausedDoesNotCount) {
    AdManager& shell = StartedShell();
    RunUntil(5.0);
    const float before = static_cast<float>(engine::Time::GameTime());
    engine::Time::SetTimeScale(0);
    // Ten seconds' worth of frames pass with the game clock stopped, so only the 60 frames after
    // it restarts add their one second.
    engine.RunFrames(600);
    shell.RunActions(Page::Pause, 1);
    EXPECT_FLOAT_EQ(Stored(), before);
    engine::Time::SetTimeScale(1);
    engine.RunFrames(60);
    shell.RunActions(Page::InGame, 1);
    EXPECT_NEAR(Stored(), before + 1.0f, 0.02f);
}

TEST_F(ShellPlayTimeTest, QuitAndDestroyStoreItAfterTheirLogLines) {
    AdManager& shell = StartedShell();
    RunUntil(3.0);
    engine.Quit();
    EXPECT_NEAR(Stored(), 3.0f, 0.02f);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Info, "OnApplicationQuit"));

    // Quitting does not end the simulated engine, so the same shell can play another second and be
    // destroyed.
    RunUntil(4.0);
    engine.GetScene().Destroy(shell.GetObject());
    engine.RunFrames(1);
    EXPECT_NEAR(Stored(), 4.0f, 0.05f);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Info, "---------- AdController OnDestroy"));
    EXPECT_FALSE(AdManager::Instance) << "callers see the shell is gone";
}

TEST_F(ShellPlayTimeTest, PlayTimeCarriesIntoTheNextRun) {
    {
        engine::Engine firstRun;
        engine::Object& object = firstRun.GetScene().CreateObject("AdManager");
        AdManager& shell = object.AddComponent<AdManager>();
        firstRun.RunFrames(1);
        // The 300 frames last 5 s, long enough for the delayed scene load to fall due; it is
        // cancelled once the first frame has set it up.
        shell.CancelInvoke("LoadFirstScene");
        firstRun.RunFrames(299);
        firstRun.Quit();
    }
    const float firstRunTime = Stored();
    EXPECT_NEAR(firstRunTime, 5.0f, 0.05f);
    AdManager& shell = StartedShell();
    // Exact equality holds because the stored float is read back without any arithmetic.
    EXPECT_EQ(shell.PlayedTimer, firstRunTime);
}

// An integer is accepted here without an error, unlike the text in the damaged cases below.
TEST_F(ShellPlayTimeTest, AnEarlierRunsTimeStoredAsAWholeIntegerCountsAsThoseSeconds) {
    Prefs::Active().SetInt("PlayedTime", 40);
    AdManager& shell = StartedShell();
    EXPECT_EQ(shell.PlayedTimer, 40.0f);
    EXPECT_TRUE(log.Sink().Texts(LogLevel::Error).empty());
}

class ShellDamagedPlayTime : public ShellTest, public ::testing::WithParamInterface<StoredDamage> {};

TEST_P(ShellDamagedPlayTime, CountsAsAbsentWithOneErrorAndIsRewrittenAtTheNextReport) {
    GetParam().write();
    AdManager& shell = StartedShell();
    EXPECT_EQ(shell.PlayedTimer, 0.0f);
    // Comparing the whole list also proves that no second error was logged.
    EXPECT_EQ(
        log.Sink().Texts(LogLevel::Error),
        std::vector<std::string>{"shell: stored \"PlayedTime\" is not a usable value; it counts as absent"});
    RunUntil(1.0);
    shell.RunActions(AdManager::PageType::Menu, 1);
    EXPECT_NEAR(Prefs::Active().GetFloat("PlayedTime"), 1.0f, 0.02f);
}

// Only the text has the wrong type. The others are floats that need a check of their value, and a
// test for below zero alone would let NaN and infinity through.
INSTANTIATE_TEST_SUITE_P(
    Shell, ShellDamagedPlayTime,
    ::testing::Values(
        StoredDamage{"Text", [] { Prefs::Active().SetString("PlayedTime", "12 minutes"); }},
        StoredDamage{"Negative", [] { Prefs::Active().SetFloat("PlayedTime", -5.0f); }},
        StoredDamage{"NotANumber", [] { Prefs::Active().SetFloat("PlayedTime", std::nanf("")); }},
        StoredDamage{"Infinite",
                     [] { Prefs::Active().SetFloat("PlayedTime", std::numeric_limits<float>::infinity()); }}),
    CaseName());

}  // namespace
}  // namespace shell_tests

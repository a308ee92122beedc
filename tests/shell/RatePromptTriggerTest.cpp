/*
 * Checks when finishing a level opens the rating prompt. The fixture starts a shell with three
 * rating levels and registers a TestRatePrompt that counts its openings; a table then varies the
 * level, the network and the "IsRated" preference. The prompt opens when the level is listed, the
 * device is online and the preference is absent or exactly "false".
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/prefs/Prefs.h"
#include "shell/ShellTest.h"
#include "shell/TestPopups.h"

namespace shell_tests {
namespace {

using engine::LogLevel;
using engine::Prefs;
using engine::Reachability;

struct RateCase {
    const char* name;
    int level;
    std::function<void()> isRated;  // writes "IsRated" or leaves it absent
    Reachability network;
    bool opens;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << c.name;
}

class ShellRatePrompt : public ShellTest, public ::testing::WithParamInterface<RateCase> {
protected:
    AdManager& shell = StartedShell([](AdManager& s) {
        s.RatingPopInLevels = {3, 8, 15};
        s.Interstitial_Lvl_Win = s.Interstitial_Menu_Play = true;
    });
    // The lambda runs during construction, so the reference member can be bound to the new
    // component and the prompt is registered before the test body. It uses the base class's
    // engine, which exists by then.
    TestRatePrompt& prompt = [this]() -> TestRatePrompt& {
        TestRatePrompt& p = engine.GetScene().CreateObject("RatePage").AddComponent<TestRatePrompt>();
        ShellPopups::ratePrompt = &p;
        return p;
    }();
};

TEST_P(ShellRatePrompt, OpensAfterARatingLevelOnlineWhileNotYetRated) {
    const RateCase& c = GetParam();
    // An empty function leaves the key absent; calling it would throw std::bad_function_call.
    // Preference and network are set after the shell has started, so the trigger has to read both
    // at the time of the call.
    if (c.isRated) c.isRated();
    network->reachability = c.network;
    EXPECT_FALSE(shell.CheckAndDisplayRatePopUp(c.level)) << "it never reports having shown anything";
    EXPECT_EQ(prompt.opened, c.opens ? 1 : 0);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error,
                                    "---- Check And Display RatePopup Lvno=" + std::to_string(c.level)));
    EXPECT_EQ(Count("---- Check And Display RatePopup before check ratepop"), c.opens ? 1 : 0);
}

const auto kLan = Reachability::ReachableViaLocalAreaNetwork;

// The match is case-sensitive, so "False" blocks the prompt just as "true" does. The number 1 is
// not text and does not block it.
INSTANTIATE_TEST_SUITE_P(
    Shell, ShellRatePrompt,
    ::testing::Values(
        RateCase{"FirstRatingLevel", 3, {}, kLan, true}, RateCase{"LastRatingLevel", 15, {}, kLan, true},
        RateCase{"OverMobileData", 8, {}, Reachability::ReachableViaCarrierDataNetwork, true},
        RateCase{"NotARatingLevel", 4, {}, kLan, false},
        RateCase{"Offline", 8, {}, Reachability::NotReachable, false},
        RateCase{"StoredFalse", 8, [] { Prefs::Active().SetString("IsRated", "false"); }, kLan, true},
        RateCase{"AlreadyRated", 8, [] { Prefs::Active().SetString("IsRated", "true"); }, kLan, false},
        RateCase{"CapitalFalseIsNotFalse", 8, [] { Prefs::Active().SetString("IsRated", "False"); }, kLan,
                 false},
        RateCase{"EmptyIsNotFalse", 8, [] { Prefs::Active().SetString("IsRated", ""); }, kLan, false},
        RateCase{"StoredAsANumberCountsAsAbsent", 8, [] { Prefs::Active().SetInt("IsRated", 1); }, kLan,
                 true}),
    CaseName());

// A plain TEST_F on the parameterised fixture runs once without a parameter, so it must not call
// GetParam().
TEST_F(ShellRatePrompt, NextLevelRunsTheTriggerAndNeverAnInterstitial) {
    RunUntil(40);
    shell.RunActions(AdManager::Actiontype::LC_Next, 8);
    EXPECT_EQ(prompt.opened, 1);
    EXPECT_EQ(Count("----- Show Admobe Interstitial Ad"), 0);
    EXPECT_TRUE(
        log.Sink().Contains(LogLevel::Error, "------- RunActions ActionType=LC_Next Currentlevelnumber8"));
}

TEST_F(ShellTest, WithNoRatePromptAroundTheTriggerLogsAndCarriesOn) {
    AdManager& shell = StartedShell([](AdManager& s) { s.RatingPopInLevels = {3}; });
    EXPECT_FALSE(shell.CheckAndDisplayRatePopUp(3));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "shell: no rate prompt is registered to open"));
}

}  // namespace
}  // namespace shell_tests

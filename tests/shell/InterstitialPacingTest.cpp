/*
 * Reports actions to the shell at chosen moments of game time and counts the interstitials it
 * shows by their log lines. A report passes the action's switch, the win or fail counter and the
 * starting level before ShowAd weighs the start timer and the delay since the last advert. The
 * table covers these rules one at a time, and the single tests after it look at the logged
 * decision, the counters, the values reset at start and the timed load of the game scene.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/prefs/Prefs.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

using Action = AdManager::Actiontype;
using engine::LogLevel;

struct Report {
    double at;  // seconds of game time
    Action action;
    int level = 1;
};

// One run of the table. shownAfter needs one running total for each report, since the two lists
// are compared whole.
struct PacingCase {
    const char* name;
    std::function<void(AdManager&)> configure;  // on top of: every switch on, no start timer, counters 1
    std::vector<Report> reports;
    std::vector<int> shownAfter;  // interstitials shown so far, after each report
};

void PrintTo(const PacingCase& c, std::ostream* out) {
    *out << c.name;
}

class ShellInterstitialPacing : public ShellTest, public ::testing::WithParamInterface<PacingCase> {
protected:
    int Shown() const {
        return Count("----- Show Admobe Interstitial Ad") + Count("----- Show Ironsource Interstitial Ad");
    }
};

TEST_P(ShellInterstitialPacing, ShowsInterstitialsOnlyWhenTheRulesAllow) {
    const PacingCase& c = GetParam();
    AdManager& shell = MakeShell([&](AdManager& s) {
        s.Interstitial_Menu_Play = s.Interstitial_LvlSelection_Play = s.Interstitial_Upgrade_Play = true;
        s.Interstitial_Lvl_Win = s.Interstitial_Lvl_Fail = s.Interstitial_Pause_Home = true;
        s.Interstitial_Exit_NoButtonClick = s.Interstitial_Launch_Ad = true;
        s.AdDelay = 30;
        s.AdStartTimer = 0;
        s.Ad_WinCounter = s.Ad_FailCounter = 1;
    });
    engine.RunFrames(1);
    // The load of the game scene falls due two seconds after start, while cases run up to 160 s;
    // without this it would happen in the middle of them.
    shell.CancelInvoke("LoadFirstScene");
    // Applied after the first frame because start-up sets values such as Ad_StartFromLvl back to
    // 0; set any earlier, the level case would lose its 5.
    if (c.configure) c.configure(shell);
    std::vector<int> shown;
    for (const Report& report : c.reports) {
        RunUntil(report.at);
        shell.RunActions(report.action, report.level);
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, c.shownAfter);
}

// With a delay of 30 and the last moment starting at -30, an advert at 1 s comes 31 s after it and
// goes through. The next at 11 s is only 10 s later and is held, while one at 31.5 s is 30.5 s
// later and is shown. The switched actions come 39 or 40 s apart so that the delay holds none of
// them.
INSTANTIATE_TEST_SUITE_P(
    Shell, ShellInterstitialPacing,
    ::testing::Values(
        PacingCase{"SwitchOff",
                   [](AdManager& s) { s.Interstitial_Menu_Play = false; },
                   {{1, Action::Menu_Play}},
                   {0}},
        PacingCase{"EverySwitchedActionReachesTheDecision",
                   {},
                   {{1, Action::Menu_Play},
                    {40, Action::LvlSelection_Play},
                    {80, Action::Upgrade_Play},
                    {120, Action::Pause_Home},
                    {160, Action::Exit_NoButtonClick}},
                   {1, 2, 3, 4, 5}},
        PacingCase{"BeforeAdStartTimer",
                   [](AdManager& s) { s.AdStartTimer = 60; },
                   {{1, Action::Menu_Play}, {59, Action::Menu_Play}, {61, Action::Menu_Play}},
                   {0, 0, 1}},
        PacingCase{"AdStartTimerCountsEarlierRuns",
                   [](AdManager& s) {
                       s.AdStartTimer = 60;
                       // Play time from earlier runs is added to this run's: 59.5 + 1 = 60.5, past
                       // the 60 needed.
                       s.PlayedTimer = 59.5f;
                   },
                   {{1, Action::Menu_Play}},
                   {1}},
        PacingCase{"FirstOfARunIsNotHeldByTheDelay", {}, {{1, Action::Menu_Play}}, {1}},
        PacingCase{"WithinAdDelay", {}, {{1, Action::Menu_Play}, {11, Action::Pause_Home}}, {1, 1}},
        PacingCase{"IronSourceIsNotHeldByTheDelay",
                   [](AdManager& s) { s.CurrentAdType = AdManager::Ad_Type::IronSource; },
                   {{1, Action::Menu_Play}, {11, Action::Pause_Home}},
                   {1, 2}},
        PacingCase{"AfterAdDelay", {}, {{1, Action::Menu_Play}, {31.5, Action::Menu_Play}}, {1, 2}},
        PacingCase{"EverySecondWin",
                   [](AdManager& s) {
                       // Wins 2, 4 and 6 lead to an advert because the counter starts again after
                       // each. The delay is 0 as the reports are a second apart.
                       s.Ad_WinCounter = 2;
                       s.AdDelay = 0;
                   },
                   {{1, Action::Lvl_Win},
                    {2, Action::Lvl_Win},
                    {3, Action::Lvl_Win},
                    {4, Action::Lvl_Win},
                    {5, Action::Lvl_Win},
                    {6, Action::Lvl_Win}},
                   {0, 1, 1, 2, 2, 3}},
        PacingCase{
            "EveryThirdFail",
            [](AdManager& s) {
                // The third fail brings the first advert. The win after it is counted on its own,
                // and Ad_WinCounter is still 1, so it brings another at once.
                s.Ad_FailCounter = 3;
                s.AdDelay = 0;
            },
            {{1, Action::Lvl_Fail}, {2, Action::Lvl_Fail}, {3, Action::Lvl_Fail}, {4, Action::Lvl_Win}},
            {0, 0, 1, 2}},
        PacingCase{"WinSwitchOff",
                   [](AdManager& s) { s.Interstitial_Lvl_Win = false; },
                   {{1, Action::Lvl_Win}, {40, Action::Lvl_Win}},
                   {0, 0}},
        PacingCase{"BelowAdStartFromLvl",
                   [](AdManager& s) {
                       // Levels 3 and 4 are below 5 and stay without; level 5 itself already
                       // qualifies.
                       s.Ad_StartFromLvl = 5;
                       s.AdDelay = 0;
                   },
                   {{1, Action::Lvl_Win, 3}, {2, Action::Lvl_Fail, 4}, {3, Action::Lvl_Win, 5}},
                   {0, 0, 1}},
        PacingCase{"NextLevelNeverLeadsToOne", {}, {{1, Action::LC_Next, 3}}, {0}},
        PacingCase{"LaunchAdDoesNothing", {}, {{1, Action::Launch_Ad}}, {0}}),
    CaseName());

TEST_F(ShellTest, TheDecisionLogsItsInputsAndRecordsTheMomentShown) {
    AdManager& shell = StartedShell([](AdManager& s) {
        s.AdDelay = 30;
        s.Interstitial_Menu_Play = true;
    });
    // Set to minus the delay at start, which is why the first advert of a run need not wait.
    EXPECT_EQ(shell.LastAdShownTime, -30.0f);
    RunUntil(1.0);
    const float t = static_cast<float>(engine::Time::GameTime());
    shell.RunActions(Action::Menu_Play, 7);
    const std::vector<std::string> infos = log.Sink().Texts(LogLevel::Info);
    ASSERT_GE(infos.size(), 2u);
    // The decision is logged just before the advert, so it is next to last; the size check above
    // keeps the subtraction from wrapping below zero.
    const std::string decision = infos[infos.size() - 2];
    EXPECT_EQ(decision.rfind("AdIndexAtRadsList=-1::time=1", 0), 0u) << decision;
    EXPECT_NE(decision.find("::lastadshowntime=-30::AdDelay=30"), std::string::npos) << decision;
    EXPECT_EQ(infos.back(), "----- Show Admobe Interstitial Ad");
    EXPECT_TRUE(
        log.Sink().Contains(LogLevel::Error, "------- RunActions ActionType=Menu_Play Currentlevelnumber7"));
    EXPECT_EQ(shell.LastAdShownTime, t);

    RunUntil(11.0);
    // Called directly, without an action, so the delay rule is seen to sit in ShowAd itself: 11 -
    // 1 = 10 s is less than 30.
    shell.ShowAd();
    EXPECT_EQ(log.Sink().Lines().back(),
              (engine::LogLine{LogLevel::Error, "------- Wait for addelay or Ads Not Activated"}));
    EXPECT_EQ(shell.LastAdShownTime, t) << "a refused interstitial leaves the moment alone";
}

TEST_F(ShellTest, AWinOrFailInterstitialResetsItsCounterEvenWhenTheDelayRefusesIt) {
    AdManager& shell = StartedShell([](AdManager& s) {
        s.Interstitial_Lvl_Win = true;
        s.Ad_WinCounter = 1;
    });
    RunUntil(1.0);
    shell.RunActions(Action::Lvl_Win, 1);
    RunUntil(2.0);
    // The first win is shown and this one, a second later, refused, yet the counter ends at 0: a
    // refused turn is used up and not carried over.
    shell.RunActions(Action::Lvl_Win, 2);
    EXPECT_EQ(Count("------- Wait for addelay or Ads Not Activated"), 1);
    EXPECT_EQ(shell.WinCounter, 0);
}

TEST_F(ShellTest, StartUpResetsThePacingStateWhateverWasAuthored) {
    AdManager& shell = StartedShell([](AdManager& s) {
        s.AdDelay = 45;
        s.Ad_StartFromLvl = 9;
        s.WinCounter = 4;
        s.FailCounter = 2;
        s.AdIndexAtRAdsList = 3;
        s.IsMenuAdShown = true;
    });
    EXPECT_EQ(shell.LastAdShownTime, -45.0f);
    EXPECT_EQ(shell.Ad_StartFromLvl, 0);
    EXPECT_EQ(shell.WinCounter, 0);
    EXPECT_EQ(shell.FailCounter, 0);
    EXPECT_EQ(shell.AdIndexAtRAdsList, -1);
    EXPECT_EQ(shell.AdIndexAtVideoRAdsList, -1);
    EXPECT_FALSE(shell.IsMenuAdShown);
}

TEST_F(ShellTest, SetInitialAdIndexReschedulesTheGameSceneLoadOnce) {
    AdManager& shell = MakeShell();
    engine.RunFrames(1);
    ASSERT_TRUE(shell.IsInvoking("LoadFirstScene"));
    shell.SetInitialAdIndex(true);
    EXPECT_EQ(
        log.Sink().Texts(LogLevel::Error),
        (std::vector<std::string>{"------- SetInitialAdIndex", "----- Set Initial AdIndex Got Remote data",
                                  "load first scene call 111111"}));
    const double asked = engine::Time::GameTime();
    // The call made in the first frame would be due by now, so the silence also shows that the
    // wait after true is longer than 2.9 s.
    RunUntil(asked + 2.9);
    EXPECT_EQ(Count("------- LoadFirst scene"), 0) << "the earlier 2 s call was replaced";
    // Starts the count afresh; the single load below then means that the pending call was replaced
    // again and not joined by a second.
    log.Sink().Clear();
    shell.SetInitialAdIndex(false);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "load first scene call 22222222"));
    RunUntil(engine::Time::GameTime() + 2.1);
    EXPECT_EQ(Count("------- LoadFirst scene"), 1);
}

}  // namespace
}  // namespace shell_tests

/*
 * Drives the shell's sample scenes through button presses and checks the captured log, the active
 * scene, button states and stored coins. The fixture starts at the loader scene and runs until the
 * menu sample is up, so a test begins there with the first page report already logged. Press moves
 * the game on by one frame, and Reports turns the shell's log lines into short strings in the
 * order they came. A test that ends a level must first let three seconds pass in the play scene,
 * because its result buttons are locked until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/InGameSample.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

// The loader scene starting the shell's own sample scenes instead of the game.
class SamplePages : public ShellLoaderTest {
protected:
    SamplePages() {
        // The base constructor has already made the scenes folder and put Loader.json in it. These
        // two files must be there before the loader moves on to them.
        const std::filesystem::path game = PB_SOURCE_ASSETS;
        for (const char* scene : {"MenuSample", "InGameSample"}) {
            std::filesystem::copy_file(game / "scenes" / (std::string(scene) + ".json"),
                                       folder.Path() / "scenes" / (std::string(scene) + ".json"));
        }
        // Replaces the list set by the base class, so that MenuSample follows Loader instead of
        // the stubbed game scene. Loader has to stay at index 0, the one LoadLoader loads.
        engine.Scenes().SetBuildList({"Loader", "MenuSample", "InGameSample"});
        LoadLoader();
        // By 2.1 s of game time the loader has handed over to MenuSample, which the tests take as
        // their starting point.
        RunUntil(2.1);
    }
    // Presses the button of that name as a player would, and lets the frame run.
    void Press(const std::string& name) {
        engine::Object* object = engine.GetScene().Find(name);
        // A failed ASSERT returns from Press alone; the test that called it still runs its
        // remaining lines.
        ASSERT_NE(object, nullptr) << name << " is not on screen";
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_TRUE(button && button->IsInteractable()) << name << " cannot be pressed";
        button->Click();
        engine.RunFrames(1);
    }
    // The shell's reports so far, as "page Menu" and "action Menu_Play 1".
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& line : log.Sink().Lines()) {
            for (const auto& [prefix, kind] : {std::pair{"------- RunActions pageType=", "page "},
                                               std::pair{"------- RunActions ActionType=", "action "}}) {
                // Searching backwards from position 0 can match only at the very start of the
                // line.
                if (line.text.rfind(prefix, 0) != 0) continue;
                std::string rest = line.text.substr(std::string(prefix).size());
                const std::string level = " Currentlevelnumber";
                // Turns "Menu Currentlevelnumber1" into "Menu 1", reported as "page Menu 1". If a
                // matching line had no level text, find would give npos and replace would throw.
                rest.replace(rest.find(level), level.size(), " ");
                out.push_back(kind + rest);
            }
        }
        return out;
    }
};

TEST_F(SamplePages, ThePagesReportToTheShellInTheOrderAGameWould) {
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "MenuSample");
    Press("PlayBtn");
    Press("SelectLevelBtn");
    Press("SelectUpgradeBtn");
    engine.RunFrames(1);  // the play scene loads
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "InGameSample");
    // WinBtn is locked for three seconds and Press fails on a locked button. The target is
    // relative because the clock was already past 2.1 s when the test began.
    RunUntil(engine::Time::GameTime() + 3.1);
    Press("WinBtn");
    Press("LevelCompletePageSample_NextBtn");
    engine.RunFrames(1);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "MenuSample");
    // The first entry dates from the fixture's constructor. The number belongs to the report and
    // is not a running count, hence the 3 after LC_Next.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"page Menu 1", "action Menu_Play 1", "page LvlSelection 1",
                                        "action LvlSelection_Play 1", "page Upgrade 1",
                                        "action Upgrade_Play 1", "page InGame 1", "action Lvl_Win 1",
                                        "page LCPage 1", "action LC_Next 3", "page Menu 1"}));
}

TEST_F(SamplePages, TheBackButtonsGoBackAndTheFailedLevelReportsItsFail) {
    Press("PlayBtn");
    Press("LevelsBackBtn");
    Press("PlayBtn");
    Press("SelectLevelBtn");
    Press("UpgradeBackBtn");
    Press("SelectLevelBtn");
    Press("SelectUpgradeBtn");
    engine.RunFrames(1);
    RunUntil(engine::Time::GameTime() + 3.1);
    Press("FailBtn");
    Press("LevelFailPageSample_RetryBtn");
    engine.RunFrames(1);
    const std::vector<std::string> reports = Reports();
    // Going back shows a page without reporting an action: LevelsBackBtn adds just the second
    // "page Menu 1". Reports between the first four and the last four are not compared.
    EXPECT_EQ(std::vector<std::string>(reports.begin(), reports.begin() + 4),
              (std::vector<std::string>{"page Menu 1", "action Menu_Play 1", "page LvlSelection 1",
                                        "page Menu 1"}));
    EXPECT_EQ(
        std::vector<std::string>(reports.end() - 4, reports.end()),
        (std::vector<std::string>{"page InGame 1", "action Lvl_Fail 1", "page LFPage 1", "page InGame 1"}))
        << "retry plays the sample level again";
}

TEST_F(SamplePages, TheResultButtonsCannotBePressedForTheFirstThreeSeconds) {
    Press("PlayBtn");
    Press("SelectLevelBtn");
    Press("SelectUpgradeBtn");
    engine.RunFrames(1);
    ASSERT_TRUE(InGameSample::Instance);
    const double start = engine::Time::GameTime();
    // RunUntil stops at the first frame on or past its target, at most 1/60 s late, so this check
    // falls at about 2.92 s at the latest, still inside the lock.
    RunUntil(start + 2.9);
    EXPECT_FALSE(InGameSample::Instance->LCBtn->IsInteractable());
    EXPECT_FALSE(InGameSample::Instance->LFBtn->IsInteractable());
    RunUntil(start + 3.1);
    EXPECT_TRUE(InGameSample::Instance->LCBtn->IsInteractable());
    EXPECT_TRUE(InGameSample::Instance->LFBtn->IsInteractable());
}

TEST_F(SamplePages, AWatchedVideoOnTheMenuEarnsAThousandCoins) {
    auto* coins = engine.GetScene().Find("Coins")->GetComponent<engine::Text>();
    EXPECT_EQ(coins->text, "Coins:100");
    Press("GetRewardBtn");
    // The test gives the advert's answer itself. The text and the stored total must both change
    // within this call, as no frame runs before the checks.
    AdManager::Instance->VideoWatchedSuccessfully(true);
    EXPECT_EQ(coins->text, "Coins:1100");
    EXPECT_EQ(engine::Prefs::Active().GetInt("MyAdCoins"), 1100);
    EXPECT_EQ(Count("------ Menu Watched video successfully"), 1);
    Press("GetRewardBtn");
    AdManager::Instance->VideoWatchedSuccessfully(false);
    EXPECT_EQ(coins->text, "Coins:1100") << "a skipped video earns nothing";
}

// Each advert test button logs its own name and nothing else happens: no page changes, no report.
TEST_F(SamplePages, TheAdvertTestButtonsLogTheirNamesAndTheCrashButtonOnlySaysSo) {
    // Start-up has already logged lines, so the presses' own output begins at this index.
    const size_t before = log.Sink().Lines().size();
    const std::vector<std::pair<const char*, const char*>> presses = {
        {"RequestInterstitialBtn", "RequestAdmobInterstitial"},
        {"ShowInterstitialBtn", "ShowAdmobInterstitial"},
        {"RequestRewardedBtn", "RequestAdmobRewarded"},
        {"ShowRewardedBtn", "ShowAdmobRewarded"},
        {"CrashBtn", "Causing a platform crash."}};
    std::vector<std::string> expected;
    for (const auto& [button, line] : presses) {
        Press(button);
        expected.emplace_back(line);
    }
    std::vector<std::string> logged;
    const auto& lines = log.Sink().Lines();
    for (size_t i = before; i < lines.size(); ++i) logged.push_back(lines[i].text);
    // Comparing the whole lists also fails on an extra line or a changed order.
    EXPECT_EQ(logged, expected);
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "MenuSample") << "the crash button crashes nothing";
}

}  // namespace
}  // namespace shell_tests

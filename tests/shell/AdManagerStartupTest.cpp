/*
 * Drives the shell from the loader scene through its timed hand-over to the game scene, stepping a
 * simulated clock so that no test waits for real seconds. LoadLoader creates the shell, the first
 * frame counts the session and starts the two-second wait, and the load then hides the loading
 * page while the shell's own object lives on. The stored session count is shared through Prefs, so
 * a test that needs an earlier value writes it before LoadLoader. Other tests read the settings
 * the scene gives the shell.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Object.h"
#include "platform/prefs/Prefs.h"
#include "popups/ToastHandler.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

using engine::LogLevel;
using engine::Prefs;

TEST_F(ShellLoaderTest, StartsWithTheLoadingPageAndLoadsTheGameSceneTwoSecondsLater) {
    std::vector<int> loads;
    // The listener is added before the loader scene is loaded, so the list checked below also
    // holds the loader's own index 0.
    engine.Scenes().AddLoadedListener([&](const std::string&, int index) { loads.push_back(index); });
    AdManager& shell = LoadLoader();
    engine::Object& page = *shell.LoadingPage;

    EXPECT_TRUE(page.ActiveInHierarchy()) << "shown at creation";
    EXPECT_TRUE(screen->NeverSleep());
    EXPECT_FALSE(shell.IsLandScapeGame) << "540x960 is portrait";
    EXPECT_FALSE(Prefs::Active().HasKey("SessionCount")) << "counted before the first frame, not at creation";

    engine.RunFrames(1);
    EXPECT_EQ(shell.SessionCount, 0);
    EXPECT_EQ(Prefs::Active().GetInt("SessionCount"), 1);
    // The two seconds run from the first frame and not from creation, so the limits below are
    // taken from this moment.
    const double started = engine::Time::GameTime();

    // 0.02 s early is a little more than one 1/60 s frame, so a load even two frames too soon
    // would be caught.
    RunUntil(started + 1.98);
    EXPECT_EQ(engine.Scenes().ActiveSceneIndex(), 0);
    EXPECT_TRUE(page.ActiveInHierarchy());

    RunUntil(started + 2.0);
    engine.RunFrames(1);  // the load queued in the frame the call fell due happens at that frame's end
    EXPECT_EQ(engine.Scenes().ActiveSceneName(), "InGame");
    EXPECT_EQ(loads, (std::vector<int>{0, 1}));
    EXPECT_TRUE(AdManager::Instance) << "the shell survives the load";
    EXPECT_EQ(AdManager::Instance.Get(), &shell);
    EXPECT_NE(engine.GetScene().Find("Board"), nullptr);
    EXPECT_EQ(engine.GetScene().Find("Main Camera"), nullptr) << "the loader's camera goes with its scene";
    EXPECT_FALSE(page.ActiveInHierarchy()) << "hidden once the game scene is in";
    EXPECT_TRUE(ToastHandler::Instance) << "the toast lives on the shell's tree";
    // These progress lines are logged as errors. A test that expects no errors therefore has to
    // stop before the game scene loads.
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "------- LoadFirst scene"));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "OnSceneLoaded first scene=InGame"));
}

TEST_F(ShellLoaderTest, TheLoadingPageCanBeShownAgainInTheGameScene) {
    AdManager& shell = LoadLoader();
    RunUntil(2.1);
    ASSERT_EQ(engine.Scenes().ActiveSceneIndex(), 1);
    shell.LoadingPage->SetActive(true);
    // The first load has already hidden the page, so only this second one can hide it again. It is
    // queued too, and needs the next frame to happen.
    engine.Scenes().LoadScene("InGame");
    engine.RunFrames(1);
    EXPECT_FALSE(shell.LoadingPage->ActiveInHierarchy()) << "every load of the game scene hides it";
    EXPECT_EQ(Count("OnSceneLoaded first scene=InGame"), 2);
}

TEST_F(ShellLoaderTest, EachStartCountsOnFromTheStoredCount) {
    Prefs::Active().SetInt("SessionCount", 4);
    AdManager& shell = LoadLoader();
    engine.RunFrames(1);
    // The field keeps the count from before this start, while the stored value moves on by one: 4
    // stays in the field and 5 is stored.
    EXPECT_EQ(shell.SessionCount, 4);
    EXPECT_EQ(Prefs::Active().GetInt("SessionCount"), 5);
    EXPECT_EQ(Errors(), 0);
}

class ShellDamagedSessionCount : public ShellLoaderTest,
                                 public ::testing::WithParamInterface<StoredDamage> {};

TEST_P(ShellDamagedSessionCount, CountsAsAbsentWithOneError) {
    // The bad value has to be in place before the first frame, which is when the count is read and
    // rewritten.
    GetParam().write();
    AdManager& shell = LoadLoader();
    engine.RunFrames(1);
    EXPECT_EQ(shell.SessionCount, 0);
    EXPECT_EQ(Prefs::Active().GetInt("SessionCount"), 1);
    const std::vector<std::string> errors = log.Sink().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"SessionCount\""), std::string::npos) << errors[0];
}

// Two values of the wrong type and one integer below zero. Each must end like a first start, with
// 0 in the field and 1 stored.
INSTANTIATE_TEST_SUITE_P(
    Shell, ShellDamagedSessionCount,
    ::testing::Values(StoredDamage{"Text", [] { Prefs::Active().SetString("SessionCount", "seven"); }},
                      StoredDamage{"Float", [] { Prefs::Active().SetFloat("SessionCount", 2.5f); }},
                      StoredDamage{"Negative", [] { Prefs::Active().SetInt("SessionCount", -3); }}),
    CaseName());

TEST_F(ShellLoaderTest, TheLoaderSceneAuthorsThePacingSettingsAndThePublisherPages) {
    AdManager& shell = LoadLoader();
    EXPECT_EQ(Errors(), 0) << "the scene loads cleanly";
    EXPECT_EQ(shell.AdDelay, 30);
    EXPECT_EQ(shell.AdStartTimer, 60.0f);
    EXPECT_EQ(shell.RatingPopInLevels, (std::vector<int32_t>{3, 8, 15}));
    EXPECT_GT(shell.Ad_WinCounter, 0);
    EXPECT_GT(shell.Ad_FailCounter, 0);
    EXPECT_EQ(shell.CurrentAdType, AdManager::Ad_Type::Admob);
    EXPECT_TRUE(shell.GetObject().SurvivesLoads());
    for (const engine::WebAddress* link :
         {&shell.MoreGamesLink, &shell.FbLikeLink, &shell.InstaFollowLink, &shell.TwitterFollowLink,
          &shell.YoutubeChannelLink, &shell.PrivacyPolicyLink, &shell.TermsNConditionsLink,
          &shell.MenuAdsJsonLink, &shell.ExitAdsJsonLink}) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check.
        EXPECT_EQ(link->url.rfind("https://", 0), 0u) << link->url;
    }
    ASSERT_TRUE(ToastHandler::Instance);
    EXPECT_FALSE(ToastHandler::Instance->mainObj->ActiveSelf()) << "no toast until a message comes";
}

}  // namespace
}  // namespace shell_tests

/*
 * Videos are requested through the page manager and their outcome is reported by hand through
 * AdManager, so no video is played. The star and diamond tests share one set of cases and check
 * that a reward is paid once, to the stored total and to the label of whichever manager is
 * current. The level skip tests check the opposite tie: a skip belongs to the manager that asked
 * for it and lapses when that manager is destroyed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>

#include "game/StandInPageManager.h"
#include "game/level/LevelGenerator.h"
#include "game/state/GameEnums.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/ui/Text.h"
#include "shell/AdManager.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

// The page manager with its two totals, and the shell's video slot waiting for an outcome.
class QuickRewardsTest : public ::testing::Test {
public:
    QuickRewardsTest() {
        engine::Scene& scene = engine_.GetScene();
        MakeManager();
        engine::Object& shell = scene.CreateObject("Shell");
        // The shell stays inactive so that its start-up hooks do not run; the test sets Instance
        // itself.
        shell.SetActive(false);
        shell_ = &shell.AddComponent<AdManager>();
        AdManager::Instance = shell_;
    }
    // Both statics point into the engine's scene, which is destroyed right after this body, so
    // they are cleared for the next test.
    ~QuickRewardsTest() override {
        AdManager::Instance = nullptr;
        UIManager::instance = nullptr;
    }

    // This is apart from the constructor so that a test can destroy the manager and build a second
    // one, as a scene reload would.
    void MakeManager() {
        engine::Scene& scene = engine_.GetScene();
        ui_ = &test::MakeStandInPageManager(scene, kPageSlotCount);
        stars_ = &scene.CreateObject("Stars").AddComponent<engine::Text>();
        diamonds_ = &scene.CreateObject("Diamonds").AddComponent<engine::Text>();
        ui_->totalStarsText = stars_;
        ui_->totalDiamondsText = diamonds_;
    }
    // The toast is visible here only as a log line, so matching Info lines are counted; each match
    // adds 1.
    int Toasts() const {
        int count = 0;
        for (const auto& line : log_.Sink().Texts(engine::LogLevel::Info))
            count += line == "ShowToast msg=Reward Granted";
        return count;
    }

    // Members are destroyed in reverse order, so the preferences and the log capture outlive the
    // engine declared after them.
    engine::ScopedPrefs prefs_;
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    UIManager* ui_ = nullptr;
    engine::Text* stars_ = nullptr;
    engine::Text* diamonds_ = nullptr;
    AdManager* shell_ = nullptr;
};

struct RewardCase {
    const char* name;
    std::function<void(UIManager&, int)> request;
    int (*stored)();
    void (*store)(int);
    // A pointer to member lets the case name a label before any fixture exists. It is read at the
    // check, so after MakeManager it gives the new manager's label.
    engine::Text* QuickRewardsTest::*label;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardTest : public QuickRewardsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, OnlyTheNewestRequestIsPaidAndOnlyOnce) {
    const RewardCase& c = GetParam();
    c.store(120);
    c.request(*ui_, 5);
    // The second request replaces the first: 120 + 50 = 170, where paying both would give 175.
    c.request(*ui_, 50);
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(c.stored(), 170);
    EXPECT_EQ((this->*c.label)->text, "170");
    EXPECT_EQ(Toasts(), 1);

    // The request was used up by the first report, so a repeated success finds nothing to pay.
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(c.stored(), 170);
    EXPECT_EQ(Toasts(), 1);
}

TEST_P(RewardTest, AVideoNotWatchedToTheEndPaysNothing) {
    const RewardCase& c = GetParam();
    c.store(120);
    c.request(*ui_, 50);
    shell_->VideoWatchedSuccessfully(false);
    EXPECT_EQ(c.stored(), 120);
    // The label was never written, since storing a total directly does not refresh it.
    EXPECT_EQ((this->*c.label)->text, "");
    EXPECT_EQ(Toasts(), 0);
}

TEST_P(RewardTest, ABalanceAtTheTopOfTheRangeStaysThereInsteadOfTurningNegative) {
    const RewardCase& c = GetParam();
    // Only 10 more fit, so adding 50 without a check would overflow the int. The total stops at
    // INT_MAX instead.
    c.store(INT_MAX - 10);
    c.request(*ui_, 50);
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(c.stored(), INT_MAX);
    EXPECT_EQ((this->*c.label)->text, std::to_string(INT_MAX));
}

TEST_P(RewardTest, AVideoEndingAfterTheSceneWasReloadedStillPays) {
    const RewardCase& c = GetParam();
    c.request(*ui_, 50);
    engine_.GetScene().Destroy(ui_->GetObject());
    // The frame lets the destruction finish before the next manager is made.
    engine_.RunFrames(1);
    MakeManager();  // the fresh scene's, with totals of its own
    // The request outlives the manager that made it, and the new manager's label shows the sum.
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(c.stored(), 50);
    EXPECT_EQ((this->*c.label)->text, "50");
    EXPECT_EQ(Toasts(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RewardTest,
    ::testing::Values(RewardCase{"Stars", [](UIManager& ui, int amount) { ui.WatchVideoToGetStars(amount); },
                                 [] { return GameEnums::StarsCount(); },
                                 [](int v) { GameEnums::StarsCount(v); }, &QuickRewardsTest::stars_},
                      RewardCase{"Diamonds",
                                 [](UIManager& ui, int amount) { ui.WatchVideoToGetDiamonds(amount); },
                                 [] { return GameEnums::DiamondsCount(); },
                                 [](int v) { GameEnums::DiamondsCount(v); }, &QuickRewardsTest::diamonds_}));

// With the level's generator there, so a skip that is paid shows in the unlock counter.
class LevelSkipTest : public QuickRewardsTest {
public:
    LevelSkipTest() {
        engine::Object& builder = engine_.GetScene().CreateObject("Builder");
        // The generator is only needed as Instance, so its object stays inactive and its hooks do
        // not run.
        builder.SetActive(false);
        LevelGenerator::Instance = &builder.AddComponent<LevelGenerator>();
        engine_.Scenes().SetBuildList({"InGame"});  // a paid skip goes on to reload it
        // Together with the classic set, this makes ClassicEasyLevels the counter that a paid skip
        // raises.
        UIManager::levelDifficulty = LevelDifficulty::Easy;
        PlayFirstClassicLevel();
    }
    ~LevelSkipTest() override {
        LevelGenerator::Instance = nullptr;
        // The flag is static and would otherwise still be up when the next test starts.
        UIManager::FromClassicLevelComplete = false;
    }
    // The choice of set and level lives in the manager, so it must be made again after each
    // MakeManager.
    void PlayFirstClassicLevel() {
        ui_->myLevelType = LevelsType::Classic;
        ui_->selectedClassicLevelNum = 1;
    }
};

TEST_F(LevelSkipTest, ASkipOutlivedByItsLevelSkipsNothing) {
    // The starting value is read and not assumed, so the checks speak of change alone.
    const int unlocked = GameEnums::ClassicEasyLevels();
    ui_->SkipLevel();
    shell_->VideoWatchedSuccessfully(false);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), unlocked);
    EXPECT_FALSE(UIManager::FromClassicLevelComplete);

    ui_->SkipLevel();
    // The new manager plays the same level number, so comparing level numbers would not be enough
    // to tell that this skip is stale.
    engine_.GetScene().Destroy(ui_->GetObject());
    engine_.RunFrames(1);
    MakeManager();  // the reloaded scene's, playing the same level again
    PlayFirstClassicLevel();
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), unlocked);
    EXPECT_FALSE(UIManager::FromClassicLevelComplete);

    // The fresh level's own skip is paid.
    ui_->SkipLevel();
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), unlocked + 1);
    EXPECT_TRUE(UIManager::FromClassicLevelComplete);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts

/*
 * Plays the end of a level frame by frame: the win sequence and its payment into the stored
 * preferences, the retry page, and the revive by rewarded video. The fixture builds a level
 * through LevelScene and points the static instances at its own controller, clock and shell. A
 * test then calls one entry point, runs a counted number of frames where a step is timed, and
 * reads pages, counters and log lines. The counters, star record and waiting win live in the
 * active preferences, so payment can be checked even after the scene is gone. Tests that reload
 * the scene clear or replace the controller pointer before the call or frames they check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "game/level/LevelPictures.h"
#include "game/level/LevelScene.h"
#include "game/level/WinPayment.h"
#include "game/play/PlayerController.h"
#include "game/play/Timer.h"
#include "game/state/GameEnums.h"
#include "game/state/StarRecords.h"
#include "platform/prefs/CommitRecorder.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/time/Cancellation.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "rewards/RewardedAds.h"
#include "shell/AdManager.h"

namespace _0_Quarrion::Scripts::level_tests {
namespace {

// A lit star or life icon is white and an unlit one grey, so the tests tell the two states apart
// by tint alone.
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A built Classic Easy level with the paddle's controller, the clock, the shell, three life icons,
// three level-complete stars, the banner and the chest page around it.
class LevelEnd : public LevelScene {
public:
    // The components sit on inactive objects, so the constructor fills in by hand what they need:
    // the static instances, the cancellation source and the link to the page manager. The banner,
    // the chest page and the level list follow once the level is built.
    LevelEnd() {
        engine_.AddSystem(tweens_);
        engine::Scene& scene = engine_.GetScene();
        player_ = &Inactive("Paddle controller").AddComponent<PlayerController>();
        PlayerController::Instance = player_;
        // As the controller's Start makes it: the source that ends the paddle's timed effects.
        player_->_cancellationTokenSource = std::make_unique<engine::CancellationSource>();
        player_->_UIManager = ui_;
        timer_ = &Inactive("Clock").AddComponent<Timer>();
        Timer::instance = timer_;
        shell_ = &Inactive("Shell").AddComponent<AdManager>();
        AdManager::Instance = shell_;
        for (int i = 0; i < 3; ++i) {
            ui_->lifeSprites.emplace_back(&scene.CreateObject("Life").AddComponent<engine::Image>());
            ui_->lc_Stars.emplace_back(&scene.CreateObject("Star").AddComponent<engine::Image>());
            ui_->lc_Stars.back()->color = kGrey;
        }
        // ShowRetryLevel grows the child at index 1 of the failed page, so the page needs at least
        // two children.
        engine::Object* failed = ui_->PageObject(PageSlot::LevelFailed);
        for (int i = 0; i < 2; ++i)
            scene.CreateObject("Panel").GetTransform().SetParent(&failed->GetTransform());
        StartLevel(Set::Classic, Difficulty::Easy, Filled(kRed));
        RunUntilBuilt();
        banner_ = &Inactive("Banner");
        chest_ = &Inactive("Chest page");
        generator_->levelCompleteBanner = banner_;
        generator_->chestPanel = chest_;
        // Played last, because it replaces the level list and selection that the build above used.
        // The result is level 1 of 50, which leaves room for an unlock.
        Play(Set::Classic, 1, 50);
    }
    ~LevelEnd() override {
        // tweens_ belongs to this class and is destroyed before the inherited engine_, so the
        // engine has to let go of it here.
        engine_.RemoveSystem(tweens_);
        PlayerController::Instance = nullptr;
        Timer::instance = nullptr;
        AdManager::Instance = nullptr;
    }

    // The object is switched off before it is returned, so a component the caller adds lands on an
    // object that is already inactive.
    engine::Object& Inactive(const std::string& name) {
        engine::Object& object = engine_.GetScene().CreateObject(name);
        object.SetActive(false);
        return object;
    }
    // Level `level` of `set` is played, in a run whose sets hold `pictures` levels each.
    void Play(Set set, int level, int pictures) {
        std::ofstream list(folder_.Path() / "levels.json");
        std::string entries;
        // The comma goes in front of each entry but the first, so two pictures give two objects
        // with one comma between them and zero pictures give an empty array.
        for (int i = 1; i <= pictures; ++i)
            entries += (i > 1 ? "," : "") + std::string("{\"file\":\"x.png\"}");
        list << "{\"sets\":{\"classic\":[" << entries << "],\"special\":[" << entries << "]}}";
        // Closed before the file is read back on the next line, since text still in the stream's
        // buffer would be missing from it.
        list.close();
        LevelPictures::Install(LevelPictures::FromLevelList(folder_.Path() / "levels.json"));
        // Both level numbers are set, so the level holds whichever set is chosen.
        ui_->myLevelType = set;
        ui_->selectedClassicLevelNum = level;
        ui_->selectedSpecialLevelNum = level;
    }
    bool PageShown(PageSlot slot) const { return ui_->PageObject(slot)->ActiveSelf(); }
    // Reads the record of level 1 only, under the set and difficulty selected at the time of the
    // call. A missing record reads as 0, the same as a stored 0.
    int Record() const {
        return engine::Prefs::Active().GetInt(StarRecordKey(ui_->myLevelType, UIManager::levelDifficulty, 1),
                                              0);
    }

    PlayerController* player_ = nullptr;
    engine::TweenSystem tweens_;
    Timer* timer_ = nullptr;
    AdManager* shell_ = nullptr;
    engine::Object* banner_ = nullptr;
    engine::Object* chest_ = nullptr;
};

// 1/60 s frames; each wait is counted from the frame the sequence resumed in, so the steps come at
// frames 61, 121 and 151.
TEST_F(LevelEnd, TheWinSequenceStopsPlayShowsTheBannerThenPaysAndOpensThePageThenTheChest) {
    // The GameEnums accessors store when given a value and read when called without one. Three
    // keys are enough for the chest page at the end of the sequence, two are not.
    GameEnums::KeysCount(3);
    // A balance other than zero shows that the win adds to it: 5 + 20 = 25 at the end.
    GameEnums::DiamondsCount(5);
    player_->gameOn = true;
    // Two caught stars light the icons at index 0 and 1 and leave the one at index 2 grey.
    player_->levelStarsCount = 2;
    timer_->startTimer = true;
    generator_->ShowLevelComplete();
    EXPECT_FALSE(player_->gameOn);
    EXPECT_TRUE(banner_->ActiveSelf());
    EXPECT_EQ(ui_->lc_Stars[1]->color, kWhite);
    EXPECT_EQ(ui_->lc_Stars[2]->color, kGrey);

    const char* winReport = "------- RunActions ActionType=Lvl_Win Currentlevelnumber0";
    // The runs add up to frames 59, 62, 119, 121, 149 and 153, so the steps due at 61, 121 and 151
    // are each checked shortly before and once they have come.
    engine_.RunFrames(59);  // 0.98 s
    EXPECT_FALSE(log_.Sink().Contains(winReport));
    engine_.RunFrames(3);  // 1.03 s: the shell hears of the win
    EXPECT_TRUE(log_.Sink().Contains(winReport));

    engine_.RunFrames(57);  // 1.98 s: still the banner
    EXPECT_TRUE(banner_->ActiveSelf());
    EXPECT_FALSE(PageShown(PageSlot::LevelComplete));
    // The balance has not moved under the banner: payment comes together with the page, not with
    // the last brick.
    EXPECT_EQ(GameEnums::DiamondsCount(), 5);
    EXPECT_FALSE(log_.Sink().Contains("show level complete"));

    engine_.RunFrames(2);  // 2.02 s: the level-complete page
    EXPECT_FALSE(banner_->ActiveSelf());
    EXPECT_TRUE(PageShown(PageSlot::LevelComplete));
    EXPECT_TRUE(totals_->ActiveSelf());
    EXPECT_TRUE(log_.Sink().Contains(engine::LogLevel::Info, "show level complete"));
    // The payment in one place: 20 diamonds on top of 5, a record equal to the two stars caught,
    // and the unlock counter moved from 1 to 2 because level 1 was the newest.
    EXPECT_EQ(GameEnums::DiamondsCount(), 25);
    EXPECT_EQ(Record(), 2);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 2);
    EXPECT_FALSE(generator_->paddleCollider->Enabled());
    EXPECT_FALSE(timer_->startTimer);
    EXPECT_FALSE(chest_->ActiveSelf());

    engine_.RunFrames(28);  // 2.48 s
    EXPECT_FALSE(chest_->ActiveSelf());
    engine_.RunFrames(4);  // 2.55 s: three keys open the chest page
    EXPECT_TRUE(chest_->ActiveSelf());
    EXPECT_TRUE(log_.Sink().Contains(engine::LogLevel::Error, "Keycount>2"));
    EXPECT_TRUE(player_->_cancellationTokenSource->IsCancellationRequested());

    // One more second lets the sequence run out; a task still pending after it would mean a wait
    // was left behind.
    engine_.RunFrames(61);
    EXPECT_EQ(engine_.Tasks().PendingCount(), 0u);
}

// A paddle widened just before the win keeps its width: the win calls off the effect's revert,
// which would otherwise come five seconds after the pickup, with the level-complete page up.
TEST_F(LevelEnd, AWinCallsOffThePaddlesPendingRevert) {
    const float width = player_->GetTransform().LocalScale().x;
    player_->ScalePaddle();
    const float widened = player_->GetTransform().LocalScale().x;
    // An assertion that ends the test, since a paddle that never widened would pass the last
    // comparison without proving anything.
    ASSERT_GT(widened, width);
    generator_->ShowLevelComplete();
    // Six seconds, one more than the five after which the revert would have come.
    engine_.RunFrames(6 * 60);
    EXPECT_TRUE(PageShown(PageSlot::LevelComplete));
    EXPECT_EQ(player_->GetTransform().LocalScale().x, widened);
}

TEST_F(LevelEnd, TwoKeysOpenNoChestPage) {
    GameEnums::KeysCount(2);
    generator_->ShowLevelComplete();
    // Well past frame 151, where the chest step is due, so the page had its chance to open.
    engine_.RunFrames(220);
    EXPECT_TRUE(PageShown(PageSlot::LevelComplete));
    EXPECT_FALSE(chest_->ActiveSelf());
}

// One star-record case. The expected value is read through Record(), so 0 fits both a stored 0 and
// no record at all.
struct StarCase {
    int stored;  // -1: no record yet
    int caught;
    int expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Failure messages then show this text instead of raw bytes.
void PrintTo(const StarCase& c, std::ostream* os) {
    *os << "record " << c.stored << ", caught " << c.caught;
}

class LevelEndStars : public LevelEnd, public ::testing::WithParamInterface<StarCase> {};

TEST_P(LevelEndStars, TheRecordIsRaisedNeverLowered) {
    const StarCase c = GetParam();
    const std::string key = StarRecordKey(Set::Classic, Difficulty::Easy, 1);
    // With -1 the key stays unwritten, so that case starts from a missing record and not from a
    // stored 0.
    if (c.stored >= 0) engine::Prefs::Active().SetInt(key, c.stored);
    player_->levelStarsCount = c.caught;
    // Called directly and not through the win sequence, so no frames have to run before the record
    // is read.
    generator_->AssignStarsToLevel();
    EXPECT_EQ(Record(), c.expected);
}

// The record becomes the larger of stored and caught: 1 and 3 give 3, while 3 and 1 stay at 3 and
// 2 and 0 stay at 2.
INSTANTIATE_TEST_SUITE_P(Records, LevelEndStars,
                         ::testing::Values(StarCase{-1, 2, 2}, StarCase{1, 3, 3}, StarCase{3, 1, 3},
                                           StarCase{2, 0, 2}, StarCase{0, 0, 0}));

// One unlock case: the given level is finished while the stored counter holds `counter` and each
// set has `pictures` levels.
struct UnlockCase {
    // Also used as the test's name suffix, so it has to be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    Set set;
    int level;
    int counter;
    int pictures;
    int expected;
};

void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelEndUnlock : public LevelEnd, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelEndUnlock, TheCounterAdvancesOnlyFromTheNewestLevel) {
    const UnlockCase c = GetParam();
    // Replaces the set, level and picture count that the constructor chose.
    Play(c.set, c.level, c.pictures);
    // Hard, so that the Classic Easy counter is one of those that must stay as they were.
    UIManager::levelDifficulty = Difficulty::Hard;
    if (c.set == Set::Classic)
        GameEnums::ClassicHardLevels(c.counter);
    else
        GameEnums::SpecialHardLevels(c.counter);
    LevelGenerator::IncrementLevelNumber();
    EXPECT_EQ(c.set == Set::Classic ? GameEnums::ClassicHardLevels() : GameEnums::SpecialHardLevels(),
              c.expected);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 1);  // other counters stay
}

// The counter moves by one when the finished level equals it and another picture follows. Level 9
// with counter 9 of 50 gives 10, level 8 leaves it at 9, and level 50 stays at 50 in a set of 50
// but gives 51 in a set of 60. The limit is therefore the set's own picture count, not a fixed
// fifty.
INSTANTIATE_TEST_SUITE_P(Rule, LevelEndUnlock,
                         ::testing::Values(UnlockCase{"OlderLevel", Set::Classic, 4, 9, 50, 9},
                                           UnlockCase{"LevelJustBelowTheNewest", Set::Classic, 8, 9, 50, 9},
                                           UnlockCase{"NewestLevel", Set::Classic, 9, 9, 50, 10},
                                           UnlockCase{"NewestSpecial", Set::Special, 3, 3, 50, 4},
                                           UnlockCase{"LastLevel", Set::Classic, 50, 50, 50, 50},
                                           UnlockCase{"LastOfFewerPictures", Set::Special, 10, 10, 10, 10},
                                           UnlockCase{"BelowFewerPictures", Set::Special, 9, 9, 10, 10},
                                           UnlockCase{"FiftiethOfSixtyPictures", Set::Classic, 50, 50, 60,
                                                      51},
                                           UnlockCase{"FiftiethOfSixtySpecial", Set::Special, 50, 50, 60, 51},
                                           UnlockCase{"LastOfSixtyPictures", Set::Classic, 60, 60, 60, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEnd, NoSetOrNoDifficultyChangesNothing) {
    player_->levelStarsCount = 3;
    // Two passes, each with one value missing: no set with Easy, then Classic with no difficulty.
    for (Set set : {Set::none, Set::Classic}) {
        ui_->myLevelType = set;
        UIManager::levelDifficulty = set == Set::none ? Difficulty::Easy : Difficulty::none;
        generator_->AssignStarsToLevel();
        LevelGenerator::IncrementLevelNumber();
    }
    // Record() builds its key from the current selection, so both values are put back before it is
    // read.
    UIManager::levelDifficulty = Difficulty::Easy;
    ui_->myLevelType = Set::Classic;
    EXPECT_EQ(Record(), 0);
    // The unlock counter starts at 1, so 1 means that no advance was stored.
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 1);
}

TEST_F(LevelEnd, ASkipAdvancesTheCounterAloneWithoutRecordOrDiamonds) {
    // Stars are held on purpose: the record of 0 below then shows that the skip passed them over,
    // not that there were none to store.
    player_->levelStarsCount = 3;
    generator_->SkipLevel();
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 2);
    EXPECT_EQ(Record(), 0);
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);
}

// Leaving the level-complete page reloads the scene while the sequence still waits.
TEST_F(LevelEnd, AReloadAfterThePageOpensKeepsTheAdvanceAndTouchesNothingDiscarded) {
    GameEnums::KeysCount(3);
    AdManager::Instance = nullptr;  // the shell logs its win report as an error line
    generator_->ShowLevelComplete();
    // One frame past the page at 121 and well before the chest step at 151, so the reload falls
    // into the sequence's last wait.
    engine_.RunFrames(122);
    ASSERT_TRUE(PageShown(PageSlot::LevelComplete));
    engine_.GetScene().DestroyAllExceptSurvivors();
    // The controller and the clock went with the scene, so the static pointers to them are cleared
    // before any frame runs.
    PlayerController::Instance = nullptr;
    Timer::instance = nullptr;
    AdManager::Instance = nullptr;
    // Runs beyond the time of the chest step. With three keys held, a sequence still alive would
    // log the chest line checked below.
    engine_.RunFrames(120);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 2);
    EXPECT_EQ(GameEnums::DiamondsCount(), 20);
    EXPECT_EQ(engine_.Tasks().PendingCount(), 0u);
    EXPECT_FALSE(log_.Sink().Contains(engine::LogLevel::Error, "Keycount>2"));
    EXPECT_FALSE(ErrorLogged());
}

// The game closes between the last brick and the level-complete page: the win was stored as waiting
// and the next start of the game scene pays it, once.
TEST_F(LevelEnd, AWinLeftBeforeItsPageOpenedIsPaidAtTheNextStartOnce) {
    AdManager::Instance = nullptr;
    player_->levelStarsCount = 2;
    generator_->ShowLevelComplete();
    engine_.RunFrames(60);  // 1 s: still the banner
    engine_.GetScene().DestroyAllExceptSurvivors();
    PlayerController::Instance = nullptr;
    Timer::instance = nullptr;
    UIManager::instance = nullptr;  // the fixture's page manager never woke, so it cannot clear itself
    // Enough to pass frame 121, where a sequence that had outlived its scene would have paid.
    engine_.RunFrames(120);
    EXPECT_EQ(GameEnums::DiamondsCount(), 0) << "the sequence ended with its scene";
    // Settle returns true when it paid a waiting win, and false when none was waiting or the
    // stored one was refused. The payment needs neither the controller nor the page manager, both
    // gone by now: the level and its stars come from what was stored.
    EXPECT_TRUE(WinPayment::Settle()) << "as the game scene's start does";
    EXPECT_EQ(GameEnums::DiamondsCount(), 20);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 2);
    EXPECT_EQ(engine::Prefs::Active().GetInt(StarRecordKey(Set::Classic, LevelDifficulty::Easy, 1)), 2);
    EXPECT_FALSE(WinPayment::Settle()) << "paid once";
    EXPECT_EQ(GameEnums::DiamondsCount(), 20);
}

// The cleared waiting mark, the diamonds, the star record and the unlock advance go to the store
// in one commit: a game killed at any moment of the payment keeps all of them or none.
TEST_F(LevelEnd, AWinIsPaidInOneCommitWithTheClearingOfItsWaitingMark) {
    engine::ScopedPrefs recorded(std::make_unique<engine::testing::CommitRecorder>());
    // The cast holds because the installed store is the recorder handed over on the line above.
    auto& store = static_cast<engine::testing::CommitRecorder&>(recorded.Installed());
    WinPayment::Record(WonLevel{Set::Classic, Difficulty::Easy, 1, 2});
    // Storing the waiting win writes to the store as well. Forgetting that leaves only what Settle
    // commits to be looked at.
    store.Forget();
    EXPECT_TRUE(WinPayment::Settle());
    EXPECT_TRUE(
        store.OneCommitWrote({WinPayment::kPendingKey, "DiamondsCount",
                              StarRecordKey(Set::Classic, Difficulty::Easy, 1), "classicEasyLevels"}));
    EXPECT_EQ(GameEnums::DiamondsCount(), 20);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 2);
}

TEST_F(LevelEnd, AStoredWinThatCannotBeReadIsDroppedWithAnErrorAndPaysNothing) {
    // Difficulty 7 is out of range, and the level and stars are missing altogether.
    engine::Prefs::Active().SetString(WinPayment::kPendingKey, "{\"set\":0,\"difficulty\":7}");
    EXPECT_FALSE(WinPayment::Settle());
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);
    // The refused record is removed although nothing was paid, so a later start does not meet it
    // again.
    EXPECT_EQ(engine::Prefs::Active().GetString(WinPayment::kPendingKey), "");
    EXPECT_TRUE(ErrorLogged());
}

// Records a damaged or edited store may hold: each field out of what a win can be, or missing.
class LevelEndDamagedWin : public LevelEnd, public ::testing::WithParamInterface<const char*> {};

// The checks cover each part of a payment in turn, so a record that was refused only after some of
// it had been paid would fail here.
TEST_P(LevelEndDamagedWin, IsDroppedWithAnErrorAndPaysNothing) {
    engine::Prefs::Active().SetString(WinPayment::kPendingKey, GetParam());
    EXPECT_FALSE(WinPayment::Settle());
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 1);
    EXPECT_EQ(engine::Prefs::Active().GetInt(StarRecordKey(Set::Classic, Difficulty::Easy, 1)), 0);
    EXPECT_EQ(engine::Prefs::Active().GetString(WinPayment::kPendingKey), "");
    EXPECT_TRUE(ErrorLogged());
}

// Stars of 4 and -1 and level 0 lie just outside what is accepted. Stars of 2.5 have to be
// refused, not cut down to 2. The array holds plausible numbers but no field names, and the last
// text is not JSON at all.
INSTANTIATE_TEST_SUITE_P(Records, LevelEndDamagedWin,
                         ::testing::Values(R"({"set":0,"difficulty":0,"level":1,"stars":4})",
                                           R"({"set":0,"difficulty":0,"level":1,"stars":-1})",
                                           R"({"set":0,"difficulty":0,"level":0,"stars":3})",
                                           R"({"set":0,"difficulty":3,"level":1,"stars":3})",
                                           R"({"set":9,"difficulty":0,"level":1,"stars":3})",
                                           R"({"set":0,"difficulty":0,"level":1,"stars":2.5})",
                                           R"({"set":0,"difficulty":0,"level":1})", R"([0,0,1,3])",
                                           "not json"));

TEST_F(LevelEnd, TheRetryPageStopsTheClockAndGrowsItsPanel) {
    timer_->startTimer = true;
    engine::Transform& panel = *ui_->PageObject(PageSlot::LevelFailed)->GetTransform().GetChild(1);
    generator_->ShowRetryLevel();
    EXPECT_TRUE(PageShown(PageSlot::LevelFailed));
    EXPECT_FALSE(PageShown(PageSlot::InGame));
    EXPECT_FALSE(timer_->startTimer);
    // The panel is set to zero size at once, and its growth needs frames: 40 of them, about 0.67
    // s, bring it to full size.
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 0);
    engine_.RunFrames(40);
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(panel.LocalScale().y, 1);
}

TEST_F(LevelEnd, GameOverEndsOnTheRetryPageAfterItsBanner) {
    player_->lifes = 1;
    // With addLife off the last life gets no revive offer, so the check goes on to game over.
    player_->addLife = false;
    timer_->startTimer = true;
    player_->CheckLifes();
    // 118 and then 122 frames lie on either side of the two seconds the banner stays up.
    engine_.RunFrames(118);  // 1.97 s
    EXPECT_FALSE(PageShown(PageSlot::LevelFailed));
    engine_.RunFrames(4);
    EXPECT_TRUE(PageShown(PageSlot::LevelFailed));
    EXPECT_FALSE(timer_->startTimer);
    EXPECT_EQ(player_->lifes, 0);
}

TEST_F(LevelEnd, DecliningTheRevivePressesThroughToTheRetryPage) {
    // No frames run after the press, so the page has to open within the click itself.
    ui_->OnButtonClickEvents("AddLife_NoBtn");
    EXPECT_TRUE(PageShown(PageSlot::LevelFailed));
}

// One way a revive video can end: the first values describe the level when it is asked for and
// whether it was watched through, the rest what must hold afterwards.
struct ReviveCase {
    const char* name;
    int lifes;
    bool gameOn;
    bool rewarded;
    PageSlot page;  // shown after the video
    int lifesAfter;
    bool launchArmed;  // firstTouch cleared 0.5 s later
};

void PrintTo(const ReviveCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelEndRevive : public LevelEnd, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(LevelEndRevive, AWatchedVideoRevivesOnTheLastLife) {
    const ReviveCase c = GetParam();
    player_->lifes = c.lifes;
    player_->gameOn = c.gameOn;
    player_->firstTouch = true;
    // All icons start grey, so the check can tell that a revive lights the first one and leaves
    // the second alone.
    for (auto& icon : ui_->lifeSprites) icon->color = kGrey;
    ui_->EnablePage(PageSlot::LevelFailed);
    // AddLife asks the shell for a video, and the next call reports its outcome directly, so no
    // real ad is involved.
    generator_->AddLife();
    shell_->VideoWatchedSuccessfully(c.rewarded);
    EXPECT_TRUE(PageShown(c.page));
    EXPECT_EQ(player_->lifes, c.lifesAfter);
    EXPECT_EQ(ui_->lifeSprites[0]->color, c.rewarded ? kWhite : kGrey);
    EXPECT_EQ(ui_->lifeSprites[1]->color, kGrey);
    // The launch is armed after 0.5 s, or 30 frames: 25 frames fall short of it and 35 lie beyond
    // it.
    engine_.RunFrames(25);
    EXPECT_TRUE(player_->firstTouch);
    engine_.RunFrames(10);
    EXPECT_EQ(player_->firstTouch, !c.launchArmed);
}

// A revive leaves one life and does not add one: a count of 1 stays 1, and 0 becomes 1. While
// balls still fly the page changes but no launch is armed, and a skipped video leaves page, life
// and icon as they were.
INSTANTIATE_TEST_SUITE_P(
    Branches, LevelEndRevive,
    ::testing::Values(ReviveCase{"Watched", 1, false, true, PageSlot::InGame, 1, true},
                      ReviveCase{"WatchedWhileBallsFly", 1, true, true, PageSlot::InGame, 1, false},
                      ReviveCase{"Skipped", 1, false, false, PageSlot::LevelFailed, 1, false},
                      ReviveCase{"AfterGameOver", 0, false, true, PageSlot::InGame, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The offer on the level-failed page: the revive's parts, and the message the retry page shows instead.
class LevelEndOffer : public LevelEnd {
public:
    LevelEndOffer() {
        for (int i = 0; i < 2; ++i)
            generator_->reviveOffer.emplace_back(&engine_.GetScene().CreateObject("Part"));
        generator_->retryMessage = &Inactive("Retry message");
    }
    // Looks at the first part only; the second is checked separately where the offer has to be
    // gone.
    bool OfferShown() const { return generator_->reviveOffer[0]->ActiveSelf(); }
    // The last ball is gone and the life check runs.
    void LoseTheBall() {
        // What follows depends on the level's state: on the last life the first call opens the
        // offer at once, while after a used revive the game-over banner comes first and the page
        // about two seconds later.
        player_->gameOn = false;
        player_->CheckLifes();
    }
};

TEST_F(LevelEndOffer, TheReviveComesOncePerLevelAndTheRetryPageAfterGameOverOffersNoOther) {
    player_->lifes = 1;
    LoseTheBall();
    ASSERT_TRUE(PageShown(PageSlot::LevelFailed));
    EXPECT_TRUE(OfferShown());
    generator_->AddLife();
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_TRUE(PageShown(PageSlot::InGame));
    // This flag makes the next lost ball a game over, although the life count is back at 1.
    EXPECT_TRUE(generator_->reviveUsed);

    LoseTheBall();  // the revived life goes too: game over, no second offer
    engine_.RunFrames(125);
    ASSERT_TRUE(PageShown(PageSlot::LevelFailed));
    EXPECT_EQ(player_->lifes, 0);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(generator_->reviveOffer[1]->ActiveSelf());
    EXPECT_TRUE(generator_->retryMessage->ActiveSelf());
    // Neither the offer's button nor a reward button of type revive brings the level back now.
    generator_->AddLife();
    EXPECT_FALSE(shell_->RewardSuccessEvent) << "no video is asked for";
    // Called directly, past the check in AddLife, so the event has to refuse a second revive by
    // itself.
    generator_->ReviveSuccessEvent();
    EXPECT_TRUE(PageShown(PageSlot::LevelFailed));
    EXPECT_EQ(player_->lifes, 0);
    EXPECT_TRUE(generator_->reviveUsed);
}

TEST_F(LevelEndOffer, AReviveRewardButtonRevivesOnceAfterItsToast) {
    engine::Object& object = engine_.GetScene().CreateObject("ReviveBtn");
    auto& reward = object.AddComponent<RewardedAds>();
    reward.myRewardType = RewardedAds::RewardType::revive;
    player_->lifes = 1;
    LoseTheBall();
    reward.ShowRewardedAds();
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_TRUE(log_.Sink().Contains("ShowToast msg=Reward Granted"));
    EXPECT_TRUE(PageShown(PageSlot::InGame));
    LoseTheBall();
    engine_.RunFrames(125);
    // The button is still there and can be pressed again, but the used revive has to keep the
    // level lost whatever the video reports.
    reward.ShowRewardedAds();
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_TRUE(PageShown(PageSlot::LevelFailed)) << "the retry page after game over stays";
    EXPECT_EQ(player_->lifes, 0);
}

// A reward button's revive belongs to the level it was asked in: answered after the scene was
// reloaded, it revives nothing, not even the level that stands by then on its last life.
TEST_F(LevelEndOffer, AReviveButtonsVideoEndingAfterAReloadLeavesTheNextLevelAlone) {
    auto& reward = engine_.GetScene().CreateObject("ReviveBtn").AddComponent<RewardedAds>();
    reward.myRewardType = RewardedAds::RewardType::revive;
    // The shell outlives the reload, so the video's answer still arrives after the level that
    // asked for it is gone.
    shell_->GetObject().SetSurvivesLoads(true);
    player_->lifes = 1;
    LoseTheBall();
    reward.ShowRewardedAds();
    engine_.GetScene().DestroyAllExceptSurvivors();
    engine_.RunFrames(1);
    auto& next = Inactive("Next level").AddComponent<LevelGenerator>();
    LevelGenerator::Instance = &next;
    auto& nextPlayer = Inactive("Next paddle controller").AddComponent<PlayerController>();
    PlayerController::Instance = &nextPlayer;
    // Values on which a wrong revive would show: the count would rise from 0 to 1 and reviveUsed
    // would turn true.
    nextPlayer.lifes = 0;
    nextPlayer.gameOn = true;
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_FALSE(next.reviveUsed);
    EXPECT_EQ(nextPlayer.lifes, 0);
    // LevelEnd's destructor resets the controller, clock and shell pointers but not this one,
    // which would otherwise still point at the level made here.
    LevelGenerator::Instance = nullptr;
}

TEST_F(LevelEndOffer, AVideoAnsweredAfterTheOfferWasDeclinedRevivesNothing) {
    player_->lifes = 1;
    player_->firstTouch = true;
    LoseTheBall();
    // The order matters: the video is asked for first and the offer declined while it is still
    // open, so the answer comes too late.
    generator_->AddLife();
    ui_->OnButtonClickEvents("AddLife_NoBtn");
    EXPECT_FALSE(OfferShown());
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_TRUE(PageShown(PageSlot::LevelFailed));
    EXPECT_FALSE(generator_->reviveUsed);
    // Past the half second after which a revive would have cleared firstTouch.
    engine_.RunFrames(40);
    EXPECT_TRUE(player_->firstTouch) << "no launch is armed";
}

TEST_F(LevelEnd, AVideoEndingAfterAReloadRevivesNothing) {
    shell_->GetObject().SetSurvivesLoads(true);
    generator_->AddLife();
    engine_.GetScene().DestroyAllExceptSurvivors();
    PlayerController::Instance = nullptr;
    engine_.RunFrames(1);
    shell_->VideoWatchedSuccessfully(true);
    engine_.RunFrames(40);
    // The generator went with its scene, so the late answer finds no level to revive and must end
    // without an error line.
    EXPECT_FALSE(LevelGenerator::Instance);
    EXPECT_FALSE(ErrorLogged());
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::level_tests

/*
 * The menu scene is built with ten levels in each set and driven as a player would, through button
 * names and level presses, with frames run wherever the manager waits. The tests follow the path
 * from the menu through the set and difficulty to a level list, then to the help and the start of
 * play. Progress comes from stored counters and star records, which must be set before a list is
 * opened. Timings are counted in frames at 60 to the second.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "game/level/LevelGenerator.h"
#include "game/play/PlayerController.h"
#include "game/state/GameEnums.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ScopedNullAudio.h"
#include "platform/core/AssetPath.h"
#include "platform/core/HookRecorder.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ScaleAnimation.h"
#include "shell/SoundPool.h"
#include "ui/LevelButton.h"
#include "ui/MenuSceneFixture.h"

namespace {

using _0_Quarrion::Scripts::GameEnums;
using _0_Quarrion::Scripts::kPageSlotCount;
using _0_Quarrion::Scripts::LevelButton;
using _0_Quarrion::Scripts::LevelGenerator;
using _0_Quarrion::Scripts::PageSlot;
using _0_Quarrion::Scripts::PlayerController;
using _0_Quarrion::Scripts::UIManager;
using Difficulty = _0_Quarrion::Scripts::LevelDifficulty;
using Set = _0_Quarrion::Scripts::LevelsType;

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tween system joins before the first frame, so animations begun while the scene
        // starts are already driven.
        scene_.engine.AddSystem(tweens_);
        scene_.engine.RunFrames(1);  // Start: opens the menu
    }
    // tweens_ is declared after scene_ and so is destroyed first; the engine must let go of it
    // before that.
    void TearDown() override { scene_.engine.RemoveSystem(tweens_); }
    UIManager& Ui() { return scene_.Ui(); }
    // Levels count from 1 and the lists from 0. With at(), a list that is too short throws instead
    // of reading past its end.
    LevelButton& Button(Set set, int level) {
        auto& list = set == Set::Classic ? Ui().classicLevelsList : Ui().specialLevelsList;
        return *list.at(static_cast<size_t>(level - 1))->GetComponent<LevelButton>();
    }
    // A locked button is recognised by its hidden level number.
    bool Locked(LevelButton& b) { return !b.levelNumText->GetObject().ActiveSelf(); }
    bool Newest(LevelButton& b) { return b.lvlImg->sprite.Name() == "level_newest"; }
    // Counts the images that carry the "star" sprite; the rest of the array shows another sprite.
    int GoldStars(LevelButton& b) {
        int gold = 0;
        for (auto& s : b.starsArray) gold += s->sprite.Name() == "star";
        return gold;
    }
    // The set must be pressed before the difficulty, because the mode button opens the list of the
    // set chosen last. Any difficulty other than Easy and Medium, none included, presses Hard.
    void OpenList(Set set, Difficulty difficulty) {
        Ui().OnButtonClickEvents(set == Set::Classic ? "ClassicLevelsBtn" : "SpecialLevelsBtn");
        const char* mode = difficulty == Difficulty::Easy     ? "Mode_EasyBtn"
                           : difficulty == Difficulty::Medium ? "Mode_MediumBtn"
                                                              : "Mode_HardBtn";
        Ui().OnButtonClickEvents(mode);
        scene_.engine.RunFrames(1);  // old buttons go, new ones start
    }

    test::MenuSceneFixture scene_{10};
    engine::TweenSystem tweens_;
};

TEST_F(UIManagerTest, SceneStartOpensTheMenuAndShowingAPageAgainReEnablesIt) {
    EXPECT_EQ(scene_.VisiblePage(), PageSlot::Menu);
    // The page is inactive at this point, so the recorder's Awake waits for the first EnablePage
    // and lands in the journal after the clear.
    auto& recorder = scene_.Page(PageSlot::ModeSelection).AddComponent<test::HookRecorder>();
    test::SharedJournal().Clear();
    Ui().EnablePage(PageSlot::ModeSelection);
    Ui().EnablePage(PageSlot::ModeSelection);
    EXPECT_EQ(scene_.VisiblePage(), PageSlot::ModeSelection);
    // The second call turns the page off and on again although it is already visible, so hooks
    // that refresh a page on enable run each time.
    EXPECT_EQ(test::SharedJournal().lines,
              (std::vector<std::string>{"Page3.R:Awake", "Page3.R:OnEnable", "Page3.R:OnDisable",
                                        "Page3.R:OnEnable"}));
    (void)recorder;
    // The count is one past the last slot, the smallest value that is out of range.
    EXPECT_THROW(Ui().EnablePage(static_cast<PageSlot>(kPageSlotCount)), std::out_of_range);
}

TEST_F(UIManagerTest, CountersShowTheStoredValues) {
    Ui().UpdateInGameLevelNum(12);
    EXPECT_EQ(Ui().levelNumberText->text, "关卡 12");
    // The in-game counters show the number passed in, while the two totals below read the stored
    // values themselves.
    Ui().UpdateInGameStarCount(7);
    EXPECT_EQ(Ui().starCountText->text, " : 7");
    GameEnums::StarsCount(35);
    GameEnums::DiamondsCount(120);
    Ui().UpdateStarsCount();
    Ui().UpdateDiamondsCount();
    EXPECT_EQ(Ui().totalStarsText->text, "35");
    EXPECT_EQ(Ui().totalDiamondsText->text, "120");
}

// Counts the key images showing the gold sprite after each update.
TEST_F(UIManagerTest, KeyImagesTurnGoldForOneToThreeKeysAndStayForMore) {
    auto gold = [&] {
        int n = 0;
        for (auto& k : Ui().keySprite) n += k->sprite.Name() == "key";
        return n;
    };
    GameEnums::KeysCount(2);
    Ui().UpdateKeysUI();
    EXPECT_EQ(gold(), 2);
    GameEnums::KeysCount(3);
    Ui().UpdateKeysUI();
    // With four keys no image changes: the three gold ones from the step before stay, while
    // _keyCount still takes the 4.
    GameEnums::KeysCount(4);
    Ui().UpdateKeysUI();
    EXPECT_EQ(gold(), 3);
    EXPECT_EQ(Ui()._keyCount, 4);
}

TEST_F(UIManagerTest, FreshInstallOpensLevelOneAsNewestAndLocksTheRest) {
    OpenList(Set::Classic, Difficulty::Easy);
    EXPECT_EQ(scene_.VisiblePage(), PageSlot::ClassicLevels);
    ASSERT_EQ(Ui().classicLevelsList.size(), 10u);
    EXPECT_FALSE(Locked(Button(Set::Classic, 1)));
    EXPECT_TRUE(Newest(Button(Set::Classic, 1)));
    // The scale animation runs on the newest level to draw the eye to it.
    EXPECT_TRUE(Button(Set::Classic, 1).GetObject().GetComponent<ScaleAnimation>()->Enabled());
    for (int n = 2; n <= 10; ++n) EXPECT_TRUE(Locked(Button(Set::Classic, n))) << n;
    EXPECT_EQ(Button(Set::Classic, 4).GetObject().Name(), "Level_4");
    EXPECT_EQ(Button(Set::Classic, 4).levelNumText->text, "4");
}

TEST_F(UIManagerTest, UnlockCounterAndStarRecordsShapeTheList) {
    // The counter names the highest open level: 5 opens levels 1 to 5 and marks level 5 as the
    // newest.
    GameEnums::ClassicMediumLevels(5);
    // The key is made of set, difficulty and level number, so this record is for level 3 of the
    // classic medium list and must not show on level 2.
    scene_.prefs.Installed().SetInt("Classic_Medium_StarsPrefs3", 2);
    OpenList(Set::Classic, Difficulty::Medium);
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(Locked(Button(Set::Classic, n))) << n;
    for (int n = 6; n <= 10; ++n) EXPECT_TRUE(Locked(Button(Set::Classic, n))) << n;
    EXPECT_TRUE(Newest(Button(Set::Classic, 5)));
    EXPECT_EQ(GoldStars(Button(Set::Classic, 3)), 2);
    EXPECT_EQ(GoldStars(Button(Set::Classic, 2)), 0);
    // The scroll 0.1 s after the mode button raises the content by counter - 1 units in 0.5 s.
    float startY = Ui().classicLevelsContent->GetTransform().LocalPosition().y;
    // 45 frames are 0.75 s, past the 0.6 s that the delay and the movement take together. The
    // start was read one frame after the press, before the delay ran out, so the difference is the
    // whole rise: 5 - 1 = 4.
    scene_.engine.RunFrames(45);
    EXPECT_NEAR(Ui().classicLevelsContent->GetTransform().LocalPosition().y - startY, 4.0f, 1e-4f);
}

// In rows of five, as the shipped list lays them out, the scroll comes in whole rows: the seventh
// level open raises the list by one row (five units), not by six.
TEST_F(UIManagerTest, TheScrollToTheNewestLevelMovesWholeRows) {
    // The grid goes on classicLevelContent, which holds the buttons, while the movement is read
    // from classicLevelsContent. The two names differ by one letter.
    auto& grid = Ui().classicLevelContent->AddComponent<engine::GridLayout>();
    grid.columns = 5;
    GameEnums::ClassicMediumLevels(7);
    OpenList(Set::Classic, Difficulty::Medium);
    const float startY = Ui().classicLevelsContent->GetTransform().LocalPosition().y;
    scene_.engine.RunFrames(45);
    EXPECT_NEAR(Ui().classicLevelsContent->GetTransform().LocalPosition().y - startY, 5.0f, 1e-4f);
}

TEST_F(UIManagerTest, ShowingTheListAgainLeavesOneButtonPerLevel) {
    OpenList(Set::Special, Difficulty::Easy);
    // Going back and opening another difficulty builds the list a second time in the same
    // container.
    Ui().OnButtonClickEvents("LS_BackBtn");
    OpenList(Set::Special, Difficulty::Hard);
    EXPECT_EQ(Ui().specialLevelsList.size(), 10u);
    // The list and the container are checked apart, since clearing the list alone would leave the
    // old buttons on screen, 20 in all.
    EXPECT_EQ(Ui().specialLevelContent->GetTransform().ChildCount(), 10);
}

TEST_F(UIManagerTest, OpenAllLevelsSetsOnlyTheCurrentCounterToTheLevelCount) {
    OpenList(Set::Special, Difficulty::Medium);
    Ui().OnButtonClickEvents("UnlockAllLevelsBtn");
    EXPECT_EQ(GameEnums::SpecialMediumLevels(), 10);
    // The counters that were not opened stay at 1, the value of a fresh install.
    EXPECT_EQ(GameEnums::SpecialEasyLevels(), 1);
    EXPECT_EQ(GameEnums::ClassicMediumLevels(), 1);
    // No frame is run after the press, so the list must already have been rebuilt with its last
    // level open.
    EXPECT_FALSE(Locked(Button(Set::Special, 10)));
    EXPECT_TRUE(Newest(Button(Set::Special, 10)));
}

TEST_F(UIManagerTest, StarRecordsExistForEveryLevelAfterSceneStart) {
    for (const char* key :
         {"Classic_Easy_StarsPrefs1", "Classic_Hard_StarsPrefs10", "Special_Medium_StarsPrefs7"}) {
        EXPECT_TRUE(scene_.prefs.Installed().HasKey(key)) << key;
    }
    // Records stop at the tenth level, the number each set has here.
    EXPECT_FALSE(scene_.prefs.Installed().HasKey("Classic_Easy_StarsPrefs11"));
}

TEST_F(UIManagerTest, ThePlayBannerShowsTheLevelsNumberOrTheTitleGivenForThePlay) {
    Ui()._levelNumberToLoad = 4;
    Ui().ShowLevelBanner();
    EXPECT_EQ(Ui().levelNumberText->text, "关卡 4");
    // A title takes the place of the numbered text, even though the level number is still 4.
    Ui().levelTitle = "New level";
    Ui().ShowLevelBanner();
    EXPECT_EQ(Ui().levelNumberText->text, "New level");
}

TEST_F(UIManagerTest, ChoosingALevelCountsItAndShowsHelpTheFirstTime) {
    OpenList(Set::Classic, Difficulty::Easy);
    Button(Set::Classic, 1).OnClick();
    // This counts the levels chosen, not the number of the level; for level 1 the two happen to be
    // equal.
    EXPECT_EQ(UIManager::totalLevelNumber, 1);
    EXPECT_EQ(Ui().selectedClassicLevelNum, 1);
    EXPECT_EQ(Ui()._levelNumberToLoad, 1);
    // The help opens because FirstTime has not been stored yet.
    EXPECT_TRUE(Ui().helpPanel->ActiveSelf());
    scene_.engine.RunFrames(40);  // 0.5 s of game time later the level object wakes
    EXPECT_TRUE(Ui().levelGenerator->ActiveSelf());
    EXPECT_EQ(scene_.VisiblePage(), PageSlot::InGame);
    EXPECT_EQ(Ui().levelNumberText->text, "关卡 1");
}

// However far the last reader scrolled, the help opens at its top: the first level ever chosen
// explains how to play first.
TEST_F(UIManagerTest, TheHelpAlwaysOpensAtItsTop) {
    engine::Transform& content = Ui().helpContent->GetTransform();
    Ui().HelpButtonClicked();
    // This stands for a reader who scrolled down; reopening the panel without a reset would keep
    // the 900.
    content.SetLocalPosition({0, 900, 0});  // read down to the rewards
    // Closing the help outside play must not use up the first showing, or the level press below
    // would not open it.
    Ui().OnButtonClickEvents("Help_BackBtn");
    OpenList(Set::Classic, Difficulty::Easy);
    Button(Set::Classic, 1).OnClick();
    ASSERT_TRUE(Ui().helpPanel->ActiveSelf());
    EXPECT_EQ(content.LocalPosition().y, 0.0f);
}

TEST_F(UIManagerTest, ABrokenPictureIsReportedAndTheListStays) {
    engine::ScopedLogCapture log;
    // Opening the stream empties the picture file, so the text is all it holds and it cannot be
    // read as an image.
    std::ofstream(scene_.PictureFile("classic", 1)) << "not a picture";
    OpenList(Set::Classic, Difficulty::Easy);
    Button(Set::Classic, 1).OnClick();
    // One second is well past the half second after which a good level would wake the level
    // object.
    scene_.engine.RunFrames(60);
    EXPECT_EQ(scene_.VisiblePage(), PageSlot::ClassicLevels);
    EXPECT_FALSE(Ui().levelGenerator->ActiveSelf());
    // A level that could not be opened must not count as chosen.
    EXPECT_EQ(UIManager::totalLevelNumber, 0);
    bool reported = false;
    // The message must begin with this text; what follows it is left open.
    for (const auto& line : log.Sink().Lines()) reported |= line.text.find("level picture: ") == 0;
    EXPECT_TRUE(reported);
}

TEST_F(UIManagerTest, PlayStartsFiveSecondsAfterALevelPressOnceTheHelpWasSeen) {
    auto& player = scene_.engine.GetScene().CreateObject("Paddle").AddComponent<PlayerController>();
    // With FirstTime stored the level press skips the help, so play starts by its own delay.
    scene_.prefs.Installed().SetInt("FirstTime", 1);
    OpenList(Set::Classic, Difficulty::Easy);
    Button(Set::Classic, 1).OnClick();
    EXPECT_FALSE(Ui().helpPanel->ActiveSelf());
    scene_.engine.RunFrames(294);  // 4.9 s
    EXPECT_FALSE(player._startGame);
    // Nine more frames make 303, or 5.05 s. Checking on both sides of the mark pins the delay to
    // within 0.15 s.
    scene_.engine.RunFrames(9);
    EXPECT_TRUE(player._startGame);
}

TEST_F(UIManagerTest, TheFirstHelpCloseInPlayStartsPlayASecondLater) {
    auto& player = scene_.engine.GetScene().CreateObject("Paddle").AddComponent<PlayerController>();
    OpenList(Set::Classic, Difficulty::Easy);
    Button(Set::Classic, 1).OnClick();
    // The generator marks that play is on. Without it the close would lead to the settings page,
    // as in the last test.
    scene_.engine.GetScene().CreateObject("Builder").AddComponent<LevelGenerator>();  // play is on
    // 360 frames are 6 s, longer than the 5 s after which play starts when no help is shown.
    scene_.engine.RunFrames(360);
    EXPECT_FALSE(player._startGame) << "play stays locked until the help is closed";
    Ui().OnButtonClickEvents("Help_BackBtn");
    EXPECT_FALSE(Ui().helpPanel->ActiveSelf());
    // The close is what stores FirstTime, so later level presses go straight to play.
    EXPECT_EQ(scene_.prefs.Installed().GetInt("FirstTime"), 1);
    EXPECT_EQ(scene_.VisiblePage(), PageSlot::InGame) << "in play the close only hides the help";
    // 54 frames are 0.9 s and the nine after them bring it to 1.05 s, so the start falls around
    // one second after the close.
    scene_.engine.RunFrames(54);
    EXPECT_FALSE(player._startGame);
    scene_.engine.RunFrames(9);
    EXPECT_TRUE(player._startGame);
}

struct DispatchCase {
    const char* button;
    PageSlot page;
    float timeScale;
    float volume;
    const char* pressedBefore = nullptr;  // to start from the state the button leaves
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.button;
}

class DispatchTest : public UIManagerTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, NamedButtonsMoveBetweenPagesAndPause) {
    // Each row starts in play, so a row that expects InGame with nothing pressed before says that
    // the button moves nothing.
    Ui().EnablePage(PageSlot::InGame);
    if (GetParam().pressedBefore) {
        Ui().OnButtonClickEvents(GetParam().pressedBefore);
        // If the first press left the expected page showing, the button under test could pass
        // without doing anything.
        ASSERT_NE(scene_.VisiblePage(), GetParam().page);
    }
    Ui().OnButtonClickEvents(GetParam().button);
    EXPECT_EQ(scene_.VisiblePage(), GetParam().page);
    EXPECT_EQ(engine::Time::TimeScale(), GetParam().timeScale);
    EXPECT_EQ(engine::Audio::MasterVolume(), GetParam().volume);
    // The master volume is global and the pause row leaves it at 0, so it is put back for the
    // tests that follow.
    engine::Audio::SetMasterVolume(1.0f);
}

// Pausing stops time and mutes the sound, and resuming undoes both. Names are matched with their
// case: "pausebtn" does nothing. The last argument names each test after its button, which works
// because GoogleTest accepts letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Table, DispatchTest,
                         ::testing::Values(DispatchCase{"PauseBtn", PageSlot::Pause, 0, 0},
                                           DispatchCase{"Pause_ResumeBtn", PageSlot::InGame, 1, 1,
                                                        "PauseBtn"},
                                           DispatchCase{"SkinsBtn", PageSlot::Skins, 1, 1},
                                           DispatchCase{"SettingsBtn", PageSlot::Settings, 1, 1},
                                           DispatchCase{"SpinWheel", PageSlot::SpinWheel, 1, 1},
                                           DispatchCase{"ClassicLevelsBtn", PageSlot::ModeSelection, 1, 1},
                                           DispatchCase{"Mode_BackBtn", PageSlot::Menu, 1, 1},
                                           DispatchCase{"LS_BackBtn", PageSlot::ModeSelection, 1, 1},
                                           DispatchCase{"BackBtn", PageSlot::InGame, 1, 1},
                                           DispatchCase{"pausebtn", PageSlot::InGame, 1, 1}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(UIManagerTest, EveryButtonNameClicksKnownOrNot) {
    // The null backend plays nothing and keeps a list of the sounds started, which is what the
    // counts below read.
    engine::ScopedNullAudio audio;
    const auto previousRoot = engine::AssetPath::Root();
    // The click is loaded from the project's own assets, so the root points there for this test
    // and is put back at the end.
    engine::AssetPath::SetRoot(PB_SOURCE_ASSETS);
    auto& soundObject = scene_.engine.GetScene().CreateObject("Sounds");
    auto& click = soundObject.AddComponent<engine::AudioSource>();
    click.clip = engine::AudioClip::Load("sounds/click.ogg");
    auto& pool = soundObject.AddComponent<_0_Quarrion::Scripts::SoundPool>();
    pool.buttonSound = &click;
    // "BackBtn" opens no page, yet it clicks like the others: the sound comes with the press and
    // not with the page change.
    for (const char* name : {"SkinsBtn", "BackBtn"}) Ui().OnButtonClickEvents(name);
    EXPECT_EQ(audio.Backend().Started().size(), 2u);
    GameEnums::Sound(0);
    Ui().OnButtonClickEvents("SettingsBtn");
    EXPECT_EQ(audio.Backend().Started().size(), 2u) << "silent with the sound off";
    engine::AssetPath::SetRoot(previousRoot);
}

TEST_F(UIManagerTest, BackButtonsResetTheChoices) {
    Ui().OnButtonClickEvents("SpecialLevelsBtn");
    EXPECT_EQ(Ui().myLevelType, Set::Special);
    Ui().OnButtonClickEvents("Mode_HardBtn");
    // The back button of the list clears the difficulty but keeps the set, since the page it
    // returns to asks for the difficulty of that set. The next one back clears the set as well.
    Ui().OnButtonClickEvents("LS_BackBtn");
    EXPECT_EQ(UIManager::levelDifficulty, Difficulty::none);
    EXPECT_EQ(Ui().myLevelType, Set::Special);
    Ui().OnButtonClickEvents("Mode_BackBtn");
    EXPECT_EQ(Ui().myLevelType, Set::none);
}

TEST_F(UIManagerTest, HelpClosedOutsidePlayReturnsToSettingsAndUnpauses) {
    engine::ScopedLogCapture log;
    // No level generator exists here, so the manager treats the help as opened from outside play.
    Ui().HelpButtonClicked();
    EXPECT_TRUE(Ui().helpPanel->ActiveSelf());
    // Time is stopped by hand so that the close has a pause to lift.
    engine::Time::SetTimeScale(0.0f);
    Ui().OnButtonClickEvents("Help_BackBtn");
    EXPECT_FALSE(Ui().helpPanel->ActiveSelf());
    EXPECT_EQ(scene_.VisiblePage(), PageSlot::Settings);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(log.Sink().Contains("Help Btn Clicked"));
}

}  // namespace

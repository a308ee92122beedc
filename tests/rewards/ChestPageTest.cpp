/*
 * Plays through the chest page by calling the handlers of its buttons directly and then reading
 * the stored counters, the key slots and the buttons on show. Open stores the number of keys and
 * turns the page on; a chest's OnClick then spends a key, pays the prize and lets KeyHandler
 * redraw the row and decide which buttons appear. A refill takes two steps in order: WatchVideo
 * asks for the video, and VideoWatchedSuccessfully on the shell plays the part of its end. The
 * counters live in the preferences and not on the page, while AdManager, UIManager and KeyHandler
 * are reached through static pointers that the fixture resets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/StandInPageManager.h"
#include "game/state/GameEnums.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/CommitRecorder.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ChestData.h"
#include "rewards/KeyHandler.h"
#include "shell/AdManager.h"

namespace _0_Quarrion::Scripts {
namespace {

// The chest page as the win sequence opens it over the level-complete page: a row of three key
// slots, `chests` chests alternating stars and diamonds (10, 20, 30, ... of them), the video and
// back buttons, the totals of the page manager and the shell's video slot.
class ChestPage : public ::testing::Test {
public:
    // Nine chests are enough for three rounds of three keys, which the test of the run-outs needs.
    explicit ChestPage(int chests = 9) {
        engine_.AddSystem(tweens_);
        engine::Scene& scene = engine_.GetScene();
        ui_ = &test::MakeStandInPageManager(scene, kPageSlotCount, PageSlot::LevelComplete);
        ui_->totalStarsText = &scene.CreateObject("Stars").AddComponent<engine::Text>();
        ui_->totalDiamondsText = &scene.CreateObject("Diamonds").AddComponent<engine::Text>();
        engine::Object& shell = scene.CreateObject("Shell");
        // Switched off before AdManager is added, so the component is never added to an active
        // object. The test sets Instance itself.
        shell.SetActive(false);
        shell_ = &shell.AddComponent<AdManager>();
        AdManager::Instance = shell_;

        page_ = ui_->PageObject(PageSlot::Chest);
        engine::Object& row = Child(*page_, "Keys");
        // Each slot keeps a child "Empty" that is active while the slot has no key, so the markers
        // read the opposite way from the keys.
        for (int i = 0; i < 3; ++i)
            markers_.push_back(&Child(Child(row, "Key" + std::to_string(i)), "Empty"));
        video_ = &Child(*page_, "KeysVideoBtn").AddComponent<engine::Button>();
        back_ = &Child(*page_, "Chest_BackBtn").AddComponent<engine::Button>();
        video_->GetObject().SetActive(false);
        back_->GetObject().SetActive(false);
        keys_ = &row.AddComponent<KeyHandler>();
        keys_->watchVideoBtn = video_;
        keys_->backBtn = back_;
        for (int i = 0; i < chests; ++i) {
            engine::Object& object = Child(*page_, "Chest_" + std::to_string(i + 1));
            object.AddComponent<engine::Button>();
            auto& chest = object.AddComponent<ChestData>();
            // A closed chest has its image enabled and its "Open" child switched off; ChestOpen
            // checks for the reverse of both.
            chest.img = &Child(object, "Closed").AddComponent<engine::Image>();
            chest.anim = &Child(object, "Open");
            chest.anim->SetActive(false);
            chest.name = i % 2 == 0 ? "Stars" : "Diamonds";
            chest.amount = 10 * (i + 1);
            chests_.push_back(&chest);
            // Added in the same order as chests_, so an index means the same chest in the test and
            // in the handler.
            keys_->chests.emplace_back(&chest);
        }
    }
    // The tween system is a member declared after the engine and is destroyed before it, so it
    // must be taken out first. The static pointers outlive the fixture and would otherwise point
    // into a destroyed scene when the next test begins.
    ~ChestPage() override {
        engine_.RemoveSystem(tweens_);
        AdManager::Instance = nullptr;
        UIManager::instance = nullptr;
        KeyHandler::inst = nullptr;
    }

    engine::Object& Child(engine::Object& parent, const std::string& name) {
        engine::Object& child = engine_.GetScene().CreateObject(name);
        child.GetTransform().SetParent(&parent.GetTransform());
        return child;
    }
    // The win sequence shows the page over the level-complete page, with `keys` keys held.
    void Open(int keys) {
        // The keys are stored before the page turns on, so that it finds the right count when it
        // starts. The frame that follows gives its components their first update.
        GameEnums::KeysCount(keys);
        page_->SetActive(true);
        engine_.RunFrames(1);
    }
    // Counts the slots whose "Empty" marker is off. It can be lower than the keys held, as the row
    // has only three slots.
    int KeysDrawn() const {
        int drawn = 0;
        for (engine::Object* marker : markers_) drawn += !marker->ActiveSelf();
        return drawn;
    }
    bool Shown(engine::Button* button) const { return button->GetObject().ActiveSelf(); }
    bool ChestOpen(int i) const { return chests_[i]->anim->ActiveSelf() && !chests_[i]->img->Enabled(); }

    // The preferences and the log capture come first, so they are destroyed last and are still in
    // place while the engine and its scene are torn down.
    engine::ScopedPrefs prefs_;
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    engine::TweenSystem tweens_;
    UIManager* ui_ = nullptr;
    AdManager* shell_ = nullptr;
    engine::Object* page_ = nullptr;
    KeyHandler* keys_ = nullptr;
    std::vector<engine::Object*> markers_;
    std::vector<ChestData*> chests_;
    engine::Button* video_ = nullptr;
    engine::Button* back_ = nullptr;
};

TEST_F(ChestPage, ThreeKeysOpenThreeChestsAndOnlyTheLastOneBringsTheButtons) {
    Open(3);
    EXPECT_EQ(KeysDrawn(), 3);
    EXPECT_TRUE(log_.Sink().Contains("Child:3"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(video_) || Shown(back_)) << "no way out while keys are left";
        chests_[i]->OnClick();
        EXPECT_TRUE(ChestOpen(i));
        EXPECT_EQ(GameEnums::KeysCount(), 2 - i);
        EXPECT_EQ(KeysDrawn(), 2 - i);
        EXPECT_TRUE(markers_[2 - i]->ActiveSelf()) << "keys go from the last slot backwards";
    }
    EXPECT_TRUE(Shown(video_));
    EXPECT_TRUE(Shown(back_));
    // Chests 0 and 2 pay stars, 10 and 30, and chest 1 pays 20 diamonds.
    EXPECT_EQ(GameEnums::StarsCount(), 10 + 30);
    EXPECT_EQ(GameEnums::DiamondsCount(), 20);
    chests_[0]->OnClick();  // open already: its button is off and nothing is paid again
    EXPECT_FALSE(chests_[0]->GetObject().GetComponent<engine::Button>()->Enabled());
    EXPECT_EQ(GameEnums::StarsCount(), 40);
}

// The key and the chest's prize are one commit: a kill never keeps the key spent and the prize unpaid.
TEST_F(ChestPage, AChestTakesItsKeyAndPaysItsPrizeInOneCommit) {
    // Installed before Open so that the writes of the whole test reach the recorder. The cast is
    // valid because the installed store is the recorder passed in here.
    engine::ScopedPrefs recorded(std::make_unique<engine::testing::CommitRecorder>());
    auto& store = static_cast<engine::testing::CommitRecorder&>(recorded.Installed());
    Open(3);
    // Drops what opening the page wrote, the key count among it, so that only the commits of the
    // two presses are examined.
    store.Forget();
    chests_[0]->OnClick();
    chests_[1]->OnClick();
    EXPECT_EQ(GameEnums::KeysCount(), 1);
    // One chest of each currency is checked, since stars and diamonds are stored under different
    // names.
    EXPECT_TRUE(store.OneCommitWrote({"keysCount", "starsCount"}));
    EXPECT_TRUE(store.OneCommitWrote({"keysCount", "DiamondsCount"}));
}

// A second press on an open chest while keys are left (a press queued in the same frame, or a
// binding that reaches the chest itself) neither takes another key nor pays the prize again.
TEST_F(ChestPage, AnOpenChestPressedAgainWithKeysLeftTakesAndPaysNothing) {
    Open(3);
    chests_[0]->OnClick();
    // The second press proves something only if the first took exactly one key and paid 10 stars,
    // so the test stops here otherwise.
    ASSERT_EQ(GameEnums::KeysCount(), 2);
    ASSERT_EQ(GameEnums::StarsCount(), 10);
    chests_[0]->OnClick();
    EXPECT_EQ(GameEnums::KeysCount(), 2);
    EXPECT_EQ(KeysDrawn(), 2);
    EXPECT_EQ(GameEnums::StarsCount(), 10);
}

TEST_F(ChestPage, TheVideoIsOfferedOnTheFirstTwoRunOutsAndTheWayBackOnEvery) {
    Open(3);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("run-out " + std::to_string(round));
        // Round 1 opens chests 0 to 2, round 2 opens 3 to 5 and round 3 opens 6 to 8, so no chest
        // is pressed twice.
        for (int i = 0; i < 3; ++i) chests_[(round - 1) * 3 + i]->OnClick();
        EXPECT_EQ(keys_->count, round);
        EXPECT_EQ(Shown(video_), round <= 2);
        EXPECT_TRUE(Shown(back_));
        // After the third round all nine chests are open and no video is offered, so there is
        // nothing to refill for.
        if (round == 3) break;
        keys_->WatchVideo();
        shell_->VideoWatchedSuccessfully(true);
        EXPECT_EQ(GameEnums::KeysCount(), 3);
        EXPECT_EQ(KeysDrawn(), 3);
        EXPECT_FALSE(Shown(video_));
        EXPECT_FALSE(Shown(back_));
    }
}

// A chest whose prize cannot be paid (an unknown kind, a negative amount) keeps the key.
TEST_F(ChestPage, AChestWithoutAPayablePrizeKeepsTheKey) {
    // The data is spoiled on the components directly, so it is the press that has to refuse it.
    chests_[0]->name = "Gems";
    chests_[1]->amount = -5;
    Open(3);
    chests_[0]->OnClick();
    chests_[1]->OnClick();
    EXPECT_EQ(GameEnums::KeysCount(), 3);
    EXPECT_EQ(GameEnums::StarsCount(), 0);
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);
    EXPECT_FALSE(ChestOpen(0));
    EXPECT_FALSE(ChestOpen(1));
    // One error for each refused press; the count takes in the whole log, so opening the page must
    // not log any.
    EXPECT_EQ(log_.Sink().Texts(engine::LogLevel::Error).size(), 2u);
}

TEST_F(ChestPage, AChestWithoutKeysStaysClosedAndAFailedVideoChangesNothing) {
    // The only key goes on chest 0, so chest 1 is pressed with none left. The failed video then
    // leaves both buttons up, and the player can try again or leave.
    Open(1);
    chests_[0]->OnClick();
    chests_[1]->OnClick();
    EXPECT_FALSE(ChestOpen(1));
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);
    EXPECT_EQ(GameEnums::KeysCount(), 0);
    keys_->WatchVideo();
    shell_->VideoWatchedSuccessfully(false);
    EXPECT_EQ(GameEnums::KeysCount(), 0);
    EXPECT_TRUE(Shown(video_));
    EXPECT_TRUE(Shown(back_));
}

// 1/60 s frames: 2.5 s of game time is 150 of them.
TEST_F(ChestPage, TheCounterIsWrittenAtOnceAndItsDisplayCatchesUpAfterTwoAndAHalfSeconds) {
    Open(3);
    // Writes the totals of 0 to both texts first, so that the later checks start from a known
    // display.
    ui_->UpdateStarsCount();
    ui_->UpdateDiamondsCount();
    chests_[0]->OnClick();  // 10 stars
    chests_[1]->OnClick();  // 20 diamonds
    EXPECT_EQ(GameEnums::StarsCount(), 10);
    EXPECT_EQ(GameEnums::DiamondsCount(), 20);
    // 148 frames stop just short of the 150, and three more go just past them, which leaves room
    // for rounding in the summed frame times.
    engine_.RunFrames(148);
    EXPECT_EQ(ui_->totalStarsText->text, "0");
    EXPECT_EQ(ui_->totalDiamondsText->text, "0");
    engine_.RunFrames(3);
    EXPECT_EQ(ui_->totalStarsText->text, "10");
    EXPECT_EQ(ui_->totalDiamondsText->text, "20");
}

TEST_F(ChestPage, TheBackButtonReturnsToTheLevelCompletePageWithThisPageHidden) {
    Open(1);
    chests_[0]->OnClick();
    // The handler's OnClick is the press of the back button.
    keys_->OnClick();
    EXPECT_TRUE(ui_->PageObject(PageSlot::LevelComplete)->ActiveSelf());
    EXPECT_FALSE(page_->ActiveSelf());
}

TEST_F(ChestPage, ARefillNeverTakesAwayKeysBeyondThree) {
    Open(5);
    EXPECT_EQ(KeysDrawn(), 3) << "keys past the row's last slot are held, not drawn";
    chests_[0]->OnClick();
    EXPECT_EQ(GameEnums::KeysCount(), 4);
    EXPECT_EQ(KeysDrawn(), 3);
    // A refill raises the count to three instead of adding three: 4 stays 4, while 0 becomes 3.
    keys_->ExtraKeysSuccessEvent();
    EXPECT_EQ(GameEnums::KeysCount(), 4);
    GameEnums::KeysCount(0);
    keys_->ExtraKeysSuccessEvent();
    EXPECT_EQ(GameEnums::KeysCount(), 3);
}

TEST_F(ChestPage, AVideoEndingAfterThePageIsGoneStillRefillsTheKeysAndTouchesNothingGone) {
    Open(1);
    chests_[0]->OnClick();
    keys_->WatchVideo();
    // The page goes away while the video is still running, and the frame after it completes the
    // removal. The refill must therefore work on the stored count without the handler. Reporting
    // the video's end twice still gives 3 keys, not 6.
    engine_.GetScene().Destroy(*page_);
    engine_.RunFrames(1);
    EXPECT_FALSE(KeyHandler::inst);
    shell_->VideoWatchedSuccessfully(true);
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(GameEnums::KeysCount(), 3);
}

// TEST_F builds its fixture without arguments, so a different number of chests needs a class of
// its own.
class FewChests : public ChestPage {
public:
    FewChests() : ChestPage(3) {}
};

TEST_F(FewChests, WithEveryChestOpenOnlyTheWayBackIsLeftWhateverTheKeys) {
    // Five keys for three chests leave two that cannot be spent. The way back has to appear
    // although the keys have not run out, or the player would be stuck on the page.
    Open(5);
    for (ChestData* chest : chests_) chest->OnClick();
    EXPECT_EQ(GameEnums::KeysCount(), 2);
    EXPECT_FALSE(Shown(video_));
    EXPECT_TRUE(Shown(back_));
    GameEnums::KeysCount(3);
    Open(0);
    keys_->ExtraKeysSuccessEvent();  // a reward button's refill with nothing left to open
    EXPECT_TRUE(Shown(back_));
}

}  // namespace
}  // namespace _0_Quarrion::Scripts

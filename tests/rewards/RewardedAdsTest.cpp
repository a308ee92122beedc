/*
 * Presses a reward button, answers in place of the video shell and checks what the game pays, in
 * what order and how often. Press makes the request and clicks, then a test calls
 * VideoWatchedSuccessfully with the outcome it wants. ToastWitness sits on the log and joins each
 * toast with a Paid() snapshot taken inside that log call, which turns the order of toast and
 * payment into text that can be compared. The fixture shares process-wide instances and a static
 * flag with the game, so its destructor resets them for the next test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/StandInPageManager.h"
#include "game/state/GameEnums.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/log/LogSink.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/KeyHandler.h"
#include "rewards/RewardedAds.h"
#include "rewards/SkinsSelection.h"
#include "rewards/SpinWheel.h"
#include "shell/AdManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Type = RewardedAds::RewardType;

// Notes what the game had paid at the moment each toast was shown.
class ToastWitness : public engine::LogSink {
public:
    explicit ToastWitness(std::function<std::string()> paid) : paid_(std::move(paid)) {}
    void Write(engine::LogLevel, std::string_view text) override {
        // Searching backwards from position 0 makes rfind a prefix test, and 14 is the length of
        // "ShowToast msg=". The line "ShowToast msg=Reward Granted" is therefore kept as "Reward
        // Granted | stars 0 ...", and other log lines are passed over.
        if (text.rfind("ShowToast msg=", 0) == 0)
            seen.push_back(std::string(text.substr(14)) + " | " + paid_());
    }
    std::vector<std::string> seen;

private:
    std::function<std::string()> paid_;
};

// Puts several kinds of payment into one line, so a case also notices a payment of the wrong kind.
// Ball 4 is the only ball looked at, which is why the ball case asks for item 4.
std::string Paid() {
    engine::Prefs& prefs = engine::Prefs::Active();
    return "stars " + std::to_string(GameEnums::StarsCount()) + " diamonds " +
           std::to_string(GameEnums::DiamondsCount()) + " keys " + std::to_string(GameEnums::KeysCount()) +
           " ball 4 " + std::to_string(prefs.GetInt("BallsUnlocked_4", 0)) + " skip " +
           std::to_string(UIManager::FromClassicLevelComplete);
}

// A reward button on a page with the shell's video slot, the page manager and its totals.
class RewardButton : public ::testing::Test {
public:
    RewardButton() {
        engine::Scene& scene = engine_.GetScene();
        ui_ = &test::MakeStandInPageManager(scene, kPageSlotCount);
        ui_->totalStarsText = &scene.CreateObject("Stars").AddComponent<engine::Text>();
        ui_->totalDiamondsText = &scene.CreateObject("Diamonds").AddComponent<engine::Text>();
        ui_->myLevelType = LevelsType::Classic;
        engine_.Scenes().SetBuildList({"InGame"});  // the skip goes on to the level list
        engine::Object& shell = scene.CreateObject("Shell");
        shell.SetActive(false);
        shell_ = &shell.AddComponent<AdManager>();
        AdManager::Instance = shell_;
        engine::Object& object = scene.CreateObject("RewardBtn");
        button_ = &object.AddComponent<engine::Button>();
        reward_ = &object.AddComponent<RewardedAds>();
        engine_.RunFrames(1);
        // Joins the log after the first frame, so a toast from the set-up could not upset the
        // exact counts the tests make of seen.
        engine::Log::AddSink(witness_);
    }
    // These statics outlive the fixture. A skip flag left at true, for instance, would make Paid()
    // end in "skip 1" and break the comparison with kNothing in the next test.
    ~RewardButton() override {
        engine::Log::RemoveSink(*witness_);
        AdManager::Instance = nullptr;
        UIManager::instance = nullptr;
        UIManager::FromClassicLevelComplete = false;
    }

    // The player presses the button: its binding asks for the video, its listener says one is coming.
    void Press(Type type, int value = 0, int item = 0) {
        // The three fields go in before the request, because the request fixes what a later answer
        // pays. One press adds one toast to the witness, the loading message.
        reward_->myRewardType = type;
        reward_->rewardValue = value;
        reward_->itemNum = item;
        reward_->ShowRewardedAds();
        button_->Click();
    }

    // Members are built in this order and destroyed in reverse, so the scoped preferences and the
    // log capture are there before the engine and stay until it is gone.
    engine::ScopedPrefs prefs_;
    engine::ScopedLogCapture log_;
    engine::Engine engine_;
    UIManager* ui_ = nullptr;
    AdManager* shell_ = nullptr;
    engine::Button* button_ = nullptr;
    RewardedAds* reward_ = nullptr;
    std::shared_ptr<ToastWitness> witness_ = std::make_shared<ToastWitness>(&Paid);
};

struct GrantCase {
    const char* name;
    Type type;
    int value;
    int item;
    std::string toast;  // with what had been paid when it showed
    std::string paid;   // after the grant
};

void PrintTo(const GrantCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardGrant : public RewardButton, public ::testing::WithParamInterface<GrantCase> {};

// Must match the text of Paid() for an untouched game to the letter, so a change to the format
// there needs the same change here and in the grant cases.
const std::string kNothing = "stars 0 diamonds 0 keys 0 ball 4 0 skip 0";

TEST_P(RewardGrant, AWatchedVideoPaysAfterItsToastOnceAndAFailedOneNothing) {
    const GrantCase& c = GetParam();
    Press(c.type, c.value, c.item);
    // The failed video comes first, while the totals are still zero. It must add neither payment
    // nor toast, so only the loading toast of the first press is in the list.
    shell_->VideoWatchedSuccessfully(false);
    EXPECT_EQ(Paid(), kNothing);
    ASSERT_EQ(witness_->seen.size(), 1u);
    EXPECT_EQ(witness_->seen[0], "Loading Ad, Please wait... | " + kNothing);

    Press(c.type, c.value, c.item);
    shell_->VideoWatchedSuccessfully(true);
    // The second answer has no request behind it and must do nothing. The toasts are then two
    // loading messages and one grant, three in all, and the Stars case ends at 25 rather than 50.
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(Paid(), c.paid);
    ASSERT_EQ(witness_->seen.size(), 3u);
    EXPECT_EQ(witness_->seen[2], c.toast);
}

// Each expected toast carries kNothing, which is how the table states that the toast comes before
// the payment. A value of 0 still gets its toast, and the extra keys come to 3 although the value
// passed is 0, so that amount does not come from the button.
INSTANTIATE_TEST_SUITE_P(
    Types, RewardGrant,
    ::testing::Values(
        GrantCase{"Stars", Type::getStars, 25, 0, "25 Stars Added Successfully | " + kNothing,
                  "stars 25 diamonds 0 keys 0 ball 4 0 skip 0"},
        GrantCase{"NoStars", Type::getStars, 0, 0, "0 Stars Added Successfully | " + kNothing, kNothing},
        GrantCase{"Diamonds", Type::getDiamonds, 40, 0, "40 Diamonds Added Successfully | " + kNothing,
                  "stars 0 diamonds 40 keys 0 ball 4 0 skip 0"},
        GrantCase{"ExtraKeysWithoutItsPage", Type::extraKeys, 0, 0, "Reward Granted | " + kNothing,
                  "stars 0 diamonds 0 keys 3 ball 4 0 skip 0"},
        GrantCase{"SkipLevel", Type::skiplevel, 0, 0, "Reward Granted | " + kNothing,
                  "stars 0 diamonds 0 keys 0 ball 4 0 skip 1"},
        GrantCase{"BallUnlockWithoutItsPage", Type::ballsUnlock, 0, 4, "Reward Granted | " + kNothing,
                  "stars 0 diamonds 0 keys 0 ball 4 1 skip 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardButton, ATypeOutsideTheListGrantsNothingAndSaysNothing) {
    // The one toast expected is the loading message of the press itself. The answer adds none, and
    // the 5 passed as the value turns up in no total.
    Press(static_cast<Type>(42), 5);
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(witness_->seen.size(), 1u);
    EXPECT_EQ(Paid(), kNothing);
}

TEST_F(RewardButton, TheStarsJoinTheTotalOnScreen) {
    Press(Type::getStars, 12);
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(ui_->totalStarsText->text, "12");
    Press(Type::getDiamonds, 30);
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(ui_->totalDiamondsText->text, "30");
}

// The skin is the one of the button pressed, fixed at the request: a button changed (or another
// one selected) while the video plays does not change what is unlocked.
TEST_F(RewardButton, ASkinUnlockPaysTheItemOfTheButtonAsItWasPressed) {
    Press(Type::paddleUnlock, 0, 3);
    // Both fields change between request and answer. Item 5 of either kind would show that the
    // item was read when the video ended, and only paddle 3 may be unlocked.
    reward_->itemNum = 5;
    reward_->myRewardType = Type::bricksUnlock;
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(engine::Prefs::Active().GetInt("PaddlesUnlocked_3", 0), 1);
    EXPECT_FALSE(engine::Prefs::Active().HasKey("PaddlesUnlocked_5"));
    EXPECT_FALSE(engine::Prefs::Active().HasKey("BricksUnlocked_5"));
}

TEST_F(RewardButton, AnAnswerAfterTheButtonIsGoneStillPaysWithoutTouchingIt) {
    Press(Type::getDiamonds, 15);
    engine_.GetScene().Destroy(reward_->GetObject());
    // The frame lets the destruction take place before the answer arrives, so the payment has to
    // rest on values kept from the request and not on the button.
    engine_.RunFrames(1);
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(GameEnums::DiamondsCount(), 15);
}

TEST_F(RewardButton, AnExtraSpinOffersTheWheelsSpinButtonAgain) {
    engine::Object& page = engine_.GetScene().CreateObject("Wheel page");
    page.SetActive(false);
    auto& wheel = page.AddComponent<SpinWheel>();
    // The page is switched off, so the test names the instance itself. It is cleared again at the
    // end because the wheel goes away with this fixture's engine.
    SpinWheel::instance = &wheel;
    wheel.spinButton = &engine_.GetScene().CreateObject("Spin").AddComponent<engine::Button>();
    wheel.spinButton->interactable = false;
    wheel.watchVideoButton = &engine_.GetScene().CreateObject("Video").AddComponent<engine::Button>();
    Press(Type::extraSpin);
    EXPECT_FALSE(wheel.spinButton->interactable);
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(witness_->seen.back(), "Reward Granted | " + kNothing);
    EXPECT_TRUE(wheel.spinButton->interactable);
    EXPECT_FALSE(wheel.watchVideoButton->GetObject().ActiveSelf());
    SpinWheel::instance = nullptr;
}

TEST_F(RewardButton, TheRefillGoesToTheKeyRowOfThePageStillShown) {
    engine::Object& row = engine_.GetScene().CreateObject("Keys");
    auto& keys = row.AddComponent<KeyHandler>();
    engine::Object& back = engine_.GetScene().CreateObject("Back");
    back.SetActive(false);
    keys.backBtn = &back.AddComponent<engine::Button>();
    engine_.RunFrames(1);
    // Starting from 1 tells a refill from an addition: filling up gives 3, while adding three keys
    // would give 4.
    GameEnums::KeysCount(1);
    Press(Type::extraKeys);
    shell_->VideoWatchedSuccessfully(true);
    EXPECT_EQ(GameEnums::KeysCount(), 3);
    EXPECT_EQ(keys.keyCount, 3);
    EXPECT_FALSE(back.ActiveSelf());
    KeyHandler::inst = nullptr;
}

}  // namespace
}  // namespace _0_Quarrion::Scripts

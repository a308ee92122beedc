/*
 * Takes the gift popup from its offer to its payout and checks what the player is left with when
 * it is closed early, tapped, doubled by a video or cut off by the end of the game. MakeGift
 * builds the popup under the started shell; the tests then drive Open, OnClick_GiftBox,
 * DoubleYourReward and Close by hand and move game time on between them. The tap stores the drawn
 * amount and the close pays it, so several tests stop between those two steps. Results are read
 * from the star count and the stored claim count, which outlive the popup object.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/SpriteAnimator.h"
#include "platform/prefs/CommitRecorder.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/random/Random.h"
#include "platform/random/RandomSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/GiftBoxRewardHandler.h"
#include "shell/ShellTest.h"
#include "shell/TestPopups.h"

namespace rewards_tests {
namespace {

using _0_Quarrion::Scripts::GameEnums;
using _0_Quarrion::Scripts::GiftBoxRewardHandler;

// The gift popup built in code, under a shell whose authored switch offers it.
class GiftBoxTest : public shell_tests::ShellTest {
protected:
    // Wires the whole popup before its first frame. A draw left in the store by an earlier popup
    // is settled during this call, so a test that calls it again can check the payment as soon as
    // it returns.
    GiftBoxRewardHandler& MakeGift() {
        auto& scene = engine.GetScene();
        engine::Object& root = scene.CreateObject("GiftBoxPopup", nullptr, true);
        auto child = [&](const char* name, engine::Object& parent) -> engine::Object& {
            return scene.CreateObject(name, &parent.GetTransform());
        };
        engine::Object& panel = child("Panel", root);
        engine::Object& popUp = child("PopUp", panel);
        GiftBoxRewardHandler& gift = root.AddComponent<GiftBoxRewardHandler>();
        gift.GiftBoxPanel = &panel;
        gift.PopUp = &popUp;
        gift.CloseBtn = &child("CloseBtn", panel);
        gift.DescritionObj = &child("Description", popUp);
        gift.doubleRewardBtn = &child("DoubleBtn", popUp);
        engine::Object& box = child("Box", popUp);
        box.AddComponent<engine::Image>();
        auto& animator = box.AddComponent<engine::SpriteAnimator>();
        // The box has one flag and two states keyed on it: false keeps it in Closed, and the tap
        // sets it to true, which leads to Opening.
        animator.parameters = {{"isGiftBoxClicked", false}};
        animator.states = {
            {"Closed", {{"isGiftBoxClicked", false}}, {engine::Sprite::Placeholder("box")}, 1, true},
            {"Opening", {{"isGiftBoxClicked", true}}, {engine::Sprite::Placeholder("open")}, 1, false}};
        gift.GiftBoxAnimator = &animator;
        // Both piles hold 25, so tests that expect 25 hold whichever pile the random draw takes.
        // The sprites differ and share the index of their amount.
        gift.GiftAmount = {25, 25};
        gift.CoinPilesSprite = {engine::Sprite::Placeholder("pile_a"), engine::Sprite::Placeholder("pile_b")};
        engine::Object& amount = child("Amount", popUp);
        gift.displayGiftAmountParent = &amount;
        gift.CoinsImage = &child("Pile", amount).AddComponent<engine::Image>();
        gift.displayGiftAmountText = &child("Count", amount).AddComponent<engine::Text>();
        for (const char* name : {"ConfettiLeft", "ConfettiRight"}) {
            gift.GBConfettiParticles.push_back(&child(name, panel).AddComponent<engine::ParticleEffect>());
        }
        // Building ends only after all references are set, and the one frame lets the popup start
        // before a test touches it.
        scene.FinishBuilding(root);
        engine.RunFrames(1);
        return gift;
    }
    void RunSeconds(double seconds) { RunUntil(engine::Time::GameTime() + seconds); }
    static int Stars() { return GameEnums::StarsCount(); }
    // Read from the store and not from the handler, so the count can still be checked after the
    // popup was destroyed.
    static int Claimed() { return engine::Prefs::Active().GetInt(GiftBoxRewardHandler::kClaimCountKey); }
    bool Shown(const engine::Ref<engine::Object>& object) const { return object->ActiveSelf(); }
    // Needs both an active object and live particles, as an effect that is switched on but has run
    // out is not flying. The left one stands for the pair.
    bool ConfettiFlying(GiftBoxRewardHandler& gift) const {
        return gift.GBConfettiParticles[0]->GetObject().ActiveSelf() &&
               gift.GBConfettiParticles[0]->IsAlive();
    }

    // A member initialiser, so the shell is up with its gift switch on before a test body can call
    // MakeGift.
    AdManager& shell = StartedShell([](AdManager& s) { s.SurpriseGift_Active = true; });
};

TEST_F(GiftBoxTest, TheShellsSwitchOffersItAndOpeningShowsTheClosedBoxGrowingIn) {
    GiftBoxRewardHandler& gift = MakeGift();
    EXPECT_TRUE(gift.Active);
    EXPECT_TRUE(gift.ReadyToDisplay);
    EXPECT_FALSE(Shown(gift.GiftBoxPanel));
    gift.Open();
    EXPECT_TRUE(Shown(gift.GiftBoxPanel));
    EXPECT_TRUE(Shown(gift.DescritionObj));
    EXPECT_FALSE(Shown(gift.doubleRewardBtn));
    EXPECT_FALSE(gift.GBConfettiParticles[0]->GetObject().ActiveSelf());
    // The amount is judged by its scale, unlike the button and the confetti, whose objects are
    // switched off.
    EXPECT_EQ(gift.displayGiftAmountParent->GetTransform().LocalScale().x, 0);
    engine.RunFrames(1);
    EXPECT_LT(gift.PopUp->GetTransform().LocalScale().x, 1) << "the window grows in";
    // At about 0.4 s the window is full size while the close button is still at zero; the further
    // 0.5 s leads to about 0.9 s, past the button's delay and its growth.
    RunSeconds(0.4);
    EXPECT_EQ(gift.PopUp->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(gift.CloseBtn->GetTransform().LocalScale().x, 0) << "the close button waits half a second";
    RunSeconds(0.5);
    EXPECT_EQ(gift.CloseBtn->GetTransform().LocalScale().x, 1);
}

// Closing without a tap still uses up the gift: the claim count goes to 1 with no stars paid, and
// that count is what keeps the popup from coming back.
TEST_F(GiftBoxTest, ClosedBeforeTheTapItPaysNothingCountsTheGiftAndGoesOnWithTheChain) {
    GiftBoxRewardHandler& gift = MakeGift();
    gift.Open();
    gift.Close();
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(Claimed(), 1);
    EXPECT_FALSE(gift.ReadyToDisplay);
    EXPECT_FALSE(Shown(gift.GiftBoxPanel));
    EXPECT_EQ(Count("Total Stars Count::0"), 1);
    EXPECT_GE(Count("------- Check NShowBannerAd IsShowBannerAd=False"), 1) << "the chain went on";
    shell.CheckNDisplayStartPopUps();
    // Longer than the one second the chain waits before it opens a gift, so a popup that was still
    // due would be showing by now.
    RunSeconds(1.5);
    EXPECT_FALSE(Shown(gift.GiftBoxPanel)) << "once per installation";
}

TEST_F(GiftBoxTest, TheTapOpensTheBoxDrawsThePileThrowsConfettiAndOffersTheDoubleAfterFourSeconds) {
    GiftBoxRewardHandler& gift = MakeGift();
    gift.Open();
    gift.OnClick_GiftBox();
    EXPECT_TRUE(gift.GiftBoxAnimator->GetBool("isGiftBoxClicked"));
    EXPECT_EQ(gift.GiftBoxAnimator->CurrentState(), "Opening");
    EXPECT_EQ(gift.recivedAmount, 25);
    EXPECT_EQ(gift.displayGiftAmountText->text, "25");
    // The random source is not fixed in this test, so either pile may come up.
    EXPECT_TRUE(gift.CoinsImage->sprite.Name() == "pile_a" || gift.CoinsImage->sprite.Name() == "pile_b");
    EXPECT_TRUE(ConfettiFlying(gift));
    EXPECT_FALSE(Shown(gift.DescritionObj));
    // 3.9 s and then 0.2 s more bracket the four-second wait: no button just before it ends, the
    // button at 4.1 s.
    RunSeconds(3.9);
    EXPECT_FALSE(Shown(gift.doubleRewardBtn));
    EXPECT_EQ(Stars(), 0) << "nothing is paid before the popup closes";
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(gift.doubleRewardBtn));

    gift.OnClick_GiftBox();  // a second tap does nothing
    EXPECT_EQ(gift.recivedAmount, 25);
    gift.Close();
    EXPECT_EQ(Stars(), 25);
    // Close also puts the box flag and the confetti back as they were before the tap.
    EXPECT_FALSE(gift.GiftBoxAnimator->GetBool("isGiftBoxClicked"));
    EXPECT_FALSE(gift.GBConfettiParticles[0]->GetObject().ActiveSelf());
}

// Answers every integer draw with the highest value the range allows.
class TopOfRange : public engine::RandomSource {
public:
    // The upper bound is exclusive: for two piles, a draw from 0 up to 2 gives index 1, the last
    // one. An empty range gives its lower bound.
    int Range(int minInclusive, int maxExclusive) override {
        return maxExclusive > minInclusive ? maxExclusive - 1 : minInclusive;
    }
    // Here the upper bound belongs to the range, so it is itself the highest value.
    float Range(float, float maxInclusive) override { return maxInclusive; }
};

// The piles differ, so the draw shows which one it took: the last pile can be drawn too, and the
// amount shown and paid is that pile's.
TEST_F(GiftBoxTest, TheLastPileCanBeDrawnAndItsAmountIsWhatIsPaid) {
    GiftBoxRewardHandler& gift = MakeGift();
    gift.GiftAmount = {10, 40};
    gift.Open();
    // Installed after Open and taken out before Close, so the tap is the one step that draws from
    // it. Install hands back the source it replaces, which must be put back for the tests that
    // follow.
    auto previous = engine::Random::Install(std::make_unique<TopOfRange>());
    gift.OnClick_GiftBox();
    engine::Random::Install(std::move(previous));
    EXPECT_EQ(gift.recivedAmount, 40);
    EXPECT_EQ(gift.CoinsImage->sprite.Name(), "pile_b");
    EXPECT_EQ(gift.displayGiftAmountText->text, "40");
    gift.Close();
    EXPECT_EQ(Stars(), 40);
}

TEST_F(GiftBoxTest, ClosingDuringTheWaitPaysTheDrawnStarsAndTheOfferNeverComes) {
    GiftBoxRewardHandler& gift = MakeGift();
    gift.Open();
    gift.OnClick_GiftBox();
    // Two seconds into the four-second wait; the five seconds after the close run well past the
    // moment the offer was due.
    RunSeconds(2);
    gift.Close();
    EXPECT_EQ(Stars(), 25);
    RunSeconds(5);
    EXPECT_FALSE(Shown(gift.doubleRewardBtn));
    EXPECT_EQ(Claimed(), 1);
}

// The drawn pile, the claim count and the cleared draw are kept together: a kill at any moment never
// pays the gift twice nor counts it unpaid.
TEST_F(GiftBoxTest, TheGiftIsPaidCountedAndItsDrawClearedInOneCommit) {
    // The recorder must be in place before MakeGift, so that the popup works on it from its start.
    engine::ScopedPrefs recorded(std::make_unique<engine::testing::CommitRecorder>());
    auto& store = static_cast<engine::testing::CommitRecorder&>(recorded.Installed());
    GiftBoxRewardHandler& gift = MakeGift();
    gift.Open();
    gift.OnClick_GiftBox();
    // The pile is stored at the tap, long before it is paid. The fallback of -1 makes a missing
    // key fail the check.
    EXPECT_EQ(store.GetInt(GiftBoxRewardHandler::kDrawnKey, -1), 25);
    // Drops what the tap committed, so the check below judges the writes of Close alone.
    store.Forget();
    gift.Close();
    EXPECT_EQ(Stars(), 25);
    EXPECT_TRUE(store.OneCommitWrote(
        {"starsCount", GiftBoxRewardHandler::kClaimCountKey, GiftBoxRewardHandler::kDrawnKey}));
}

// Quitting once the pile is drawn gives no second draw: the next start pays the drawn pile, once.
TEST_F(GiftBoxTest, APileDrawnBeforeTheGameClosedIsPaidAndCountedAtTheNextStartOnce) {
    GiftBoxRewardHandler& gift = MakeGift();
    gift.Open();
    gift.OnClick_GiftBox();
    RunSeconds(1);
    engine.GetScene().Destroy(gift.GetObject());  // the game ends with the popup open
    // Destroying the popup is not a close: after this frame the stars are still 0 and the draw
    // waits in the store.
    engine.RunFrames(1);
    EXPECT_EQ(Stars(), 0);
    MakeGift();
    EXPECT_EQ(Stars(), 25);
    EXPECT_EQ(Claimed(), 1);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Info,
                                    "gift box: paying the 25 stars drawn before the game closed"));
    MakeGift();
    EXPECT_EQ(Stars(), 25) << "paid once";
    EXPECT_EQ(Claimed(), 1);
}

// An authored pile of 0 stars is a gift too: drawn before the game closed, it is settled and
// counted at the next start like any other, and the popup is not offered again.
TEST_F(GiftBoxTest, AnEmptyPileDrawnBeforeTheGameClosedIsCountedAtTheNextStartOnce) {
    GiftBoxRewardHandler& gift = MakeGift();
    gift.GiftAmount = {0, 0};
    gift.Open();
    gift.OnClick_GiftBox();
    // Destroyed straight after the tap, with no time run, so the draw has to be in the store
    // already when OnClick_GiftBox returns.
    engine.GetScene().Destroy(gift.GetObject());
    engine.RunFrames(1);
    MakeGift();
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(Claimed(), 1);
    // A settled draw reads -1, because 0 is a valid pile. The fallback of 0 means a key that was
    // never written would fail here.
    EXPECT_EQ(engine::Prefs::Active().GetInt(GiftBoxRewardHandler::kDrawnKey, 0), -1)
        << "the draw is settled";
    MakeGift();
    EXPECT_EQ(Claimed(), 1);
}

TEST_F(GiftBoxTest, ADoublingVideoPaysTwiceTheDrawOnceAndNotAgainAfterTheClose) {
    GiftBoxRewardHandler& gift = MakeGift();
    gift.Open();
    gift.OnClick_GiftBox();
    RunSeconds(4.1);
    gift.DoubleYourReward();
    // Plays the advert's answer to the shell; false means it was not watched to the end. The offer
    // stays, so the second request can succeed and pay 2 x 25 = 50.
    shell.VideoWatchedSuccessfully(false);
    EXPECT_TRUE(Shown(gift.GiftBoxPanel)) << "a failed video leaves the offer up";
    EXPECT_TRUE(Shown(gift.doubleRewardBtn));
    gift.DoubleYourReward();
    shell.VideoWatchedSuccessfully(true);
    EXPECT_EQ(Stars(), 50);
    EXPECT_EQ(Claimed(), 1);
    EXPECT_EQ(Count("ShowToast msg=CONGRATS! YOU HAVE DOUBLED YOUR REWARD"), 1);
    EXPECT_FALSE(Shown(gift.GiftBoxPanel));
    // The doubled payout has already closed and counted the gift, so this further Close must add
    // neither 25 stars nor a second claim.
    gift.Close();
    EXPECT_EQ(Stars(), 50);
    EXPECT_EQ(Claimed(), 1);
}

TEST_F(GiftBoxTest, AVideoAnsweredAfterThePopupClosedPaysAndCountsNothingMore) {
    GiftBoxRewardHandler& gift = MakeGift();
    gift.Open();
    gift.OnClick_GiftBox();
    RunSeconds(4.1);
    gift.DoubleYourReward();
    gift.Close();  // the player closed it while the advert was still up
    EXPECT_EQ(Stars(), 25);
    // The close has settled the gift at the single amount, so the late success finds nothing left
    // to double and shows no toast.
    shell.VideoWatchedSuccessfully(true);
    EXPECT_EQ(Stars(), 25);
    EXPECT_EQ(Claimed(), 1);
    EXPECT_EQ(Count("ShowToast msg=CONGRATS! YOU HAVE DOUBLED YOUR REWARD"), 0);
}

TEST_F(GiftBoxTest, ADoubledGiftNearTheLimitSaturates) {
    GameEnums::StarsCount(std::numeric_limits<int>::max() - 30);
    GiftBoxRewardHandler& gift = MakeGift();
    // Twice this amount does not fit an int, and the player has room for just 30 more stars; both
    // the doubling and the sum must stop at the maximum instead of wrapping round to a negative
    // count.
    gift.GiftAmount = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    gift.Open();
    gift.OnClick_GiftBox();
    RunSeconds(4.1);
    gift.DoubleYourReward();
    shell.VideoWatchedSuccessfully(true);
    EXPECT_EQ(Stars(), std::numeric_limits<int>::max());
}

TEST_F(GiftBoxTest, TheChainOpensItOneSecondLaterOnlyWhileNoGiftWasClaimed) {
    GiftBoxRewardHandler& gift = MakeGift();
    shell.CheckNDisplayStartPopUps();
    RunSeconds(1.1);
    EXPECT_TRUE(Shown(gift.GiftBoxPanel));
    gift.Close();
    // With the flag forced back on, the stored claim is what must keep the popup shut.
    gift.ReadyToDisplay = true;  // as after a scene load
    shell.CheckNDisplayStartPopUps();
    RunSeconds(1.1);
    EXPECT_FALSE(Shown(gift.GiftBoxPanel));
}

}  // namespace
}  // namespace rewards_tests

/*
 * Tests the daily calendar by moving a settable clock instead of waiting. A typical test starts
 * the popup, lets ClaimToday open it and claim the slot on offer (-1 if there is none), moves the
 * clock, and then reads the markers, the counters and the stored date. The claim marks and the
 * last claim's moment are kept in the preferences, so they outlast the handler. Apart from the
 * first day, which is there at once, a slot opens when 24 hours of real time have passed since the
 * stored moment, whatever the wall clock shows. A claim counts only after Open and only for the
 * slot that is claimable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "game/state/GameEnums.h"
#include "platform/device/PackedLocalTime.h"
#include "platform/prefs/CommitRecorder.h"
#include "platform/prefs/ScopedPrefs.h"
#include "rewards/DailyBonusFixture.h"

namespace rewards_tests {
namespace {

using _0_Quarrion::Scripts::GameEnums;

TEST_F(DailyBonusTest, AFreshInstallOffersTheFirstDayAtOnce) {
    DailyBonusHandler& bonus = StartedBonus();
    EXPECT_EQ(StoredDate(), engine::WritePackedLocalTime(At("2026-01-07T09:00:00+01:00")))
        << "the first run counts as a claim's moment";
    // Open works out the claimable slot and sets the markers, so ClaimAtIndex and Markers are read
    // after it.
    bonus.Open();
    EXPECT_TRUE(bonus.MainObj->ActiveSelf());
    EXPECT_TRUE(shell.IsForceHideBannerAd);
    EXPECT_EQ(bonus.ClaimAtIndex, 0);
    EXPECT_EQ(bonus.TomorrowIndex, 1);
    // Slot 0 can be claimed, slot 1 is marked as tomorrow's and the other six as later.
    EXPECT_EQ(Markers(bonus), "CTLLLLLL");
    EXPECT_EQ(Count("******** Claim Index=0"), 1);
    EXPECT_EQ(Count("************* CheckDiffDays IsBonusAvailable=True"), 1);
}

TEST_F(DailyBonusTest, TheWorkedSequenceOfEightDaysAndTheEighthAgain) {
    DailyBonusHandler& bonus = StartedBonus();
    EXPECT_EQ(ClaimToday(bonus), 0);
    EXPECT_EQ(Stars(), 10);
    EXPECT_EQ(Count("ShowToast msg=Reward Granted"), 1);
    EXPECT_FALSE(bonus.MainObj->ActiveSelf()) << "a claim closes the popup";
    EXPECT_EQ(ClaimToday(bonus), -1) << "nothing more the same day";

    // The two steps stand on either side of the limit: 23:59 is too early, and exactly 24:00 is
    // enough. The static IsBonusWaiting must agree with the handler at both.
    clock->Advance(23h + 59min);
    EXPECT_FALSE(DailyBonusHandler::IsBonusWaiting());
    EXPECT_FALSE(bonus.IsBonusAvailable()) << "23:59 after the claim";
    clock->Advance(1min);
    EXPECT_TRUE(DailyBonusHandler::IsBonusWaiting()) << "as the report sees it";
    EXPECT_TRUE(bonus.IsBonusAvailable()) << "24:00 after the claim";
    EXPECT_EQ(ClaimToday(bonus), 1);
    for (int day = 2; day < 8; ++day) {
        // 27 hours count as one day, so each pass opens just one further slot and the extra three
        // hours earn nothing.
        clock->Advance(24h + 3h);  // a little later each day
        EXPECT_EQ(ClaimToday(bonus), day);
    }
    EXPECT_EQ(Stars(), 10 + 20 + 30 + 40 + 60);
    EXPECT_EQ(Diamonds(), 5 + 10 + 20);
    EXPECT_EQ(DailyBonusHandler::ClaimedSlots(), 8);

    bonus.Open();
    EXPECT_EQ(Markers(bonus), "XXXXXXXX") << "all eight claimed, the same day";
    bonus.Close();
    clock->Advance(24h);
    bonus.Open();
    EXPECT_EQ(Markers(bonus), "XXXXXXXC") << "the next day the eighth is claimable again";
    EXPECT_EQ(bonus.ClaimAtIndex, 7);
    bonus.ClaimBtnClick(7);
    // The eighth slot pays its 20 diamonds again, on top of the 35 from the last three days: 55 in
    // all.
    EXPECT_EQ(Diamonds(), 35 + 20);
    EXPECT_EQ(ClaimToday(bonus), -1);
}

TEST_F(DailyBonusTest, ThreeClaimsThenTheSameDayThenTenDaysAway) {
    DailyBonusHandler& bonus = StartedBonus();
    for (int day = 0; day < 3; ++day) {
        EXPECT_EQ(ClaimToday(bonus), day);
        // The claims fall at hours 0, 25 and 50, and the loop leaves the clock at hour 75.
        clock->Advance(25h);
    }
    // From hour 75 back to hour 52, which is two hours after the claim at hour 50.
    clock->Advance(-25h + 2h);  // two hours after the third claim
    bonus.Open();
    EXPECT_EQ(Markers(bonus), "XXXTLLLL");
    EXPECT_FALSE(bonus.IsAvailable);
    bonus.Close();

    // Now 242 hours after the third claim, about ten whole days, yet only slot 3 opens.
    clock->Advance(240h);
    bonus.Open();
    EXPECT_EQ(Markers(bonus), "XXXCTLLL") << "missed days cost nothing and give nothing extra";
    bonus.ClaimBtnClick(3);
    EXPECT_EQ(Stars(), 10 + 20 + 30 + 40);
    EXPECT_EQ(ClaimToday(bonus), -1);
}

TEST_F(DailyBonusTest, SummerTimeNeitherOpensADayEarlyNorHoldsOneBack) {
    // Paris: clocks go forward at 01:00 UTC on 29 March and back at 01:00 UTC on 25 October.
    clock->SetZone(1h, {{At("2026-03-29T01:00:00Z"), 2h}, {At("2026-10-25T01:00:00Z"), 1h}});
    DailyBonusHandler& bonus = StartedBonus();
    clock->Set(At("2026-03-28T12:00:00+01:00"));
    ClaimToday(bonus);
    // The claim was at 11:00 UTC the day before and this is 10:30 UTC. The wall clock has moved
    // 24.5 hours because the night lost one.
    clock->Set(At("2026-03-29T12:30:00+02:00"));  // noon and a half on the wall clock: 23.5 h later
    EXPECT_FALSE(bonus.IsBonusAvailable()) << "the short night gives no early day";
    // 11:00 UTC, exactly 24 hours after the claim.
    clock->Set(At("2026-03-29T13:00:00+02:00"));
    EXPECT_TRUE(bonus.IsBonusAvailable());
    ClaimToday(bonus);

    clock->Set(At("2026-10-24T12:00:00+02:00"));
    ClaimToday(bonus);
    // The reverse case: from 10:00 UTC to 10:30 UTC the next day is 24.5 hours, though the wall
    // clock shows only 23.5.
    clock->Set(At("2026-10-25T11:30:00+01:00"));  // half past eleven on the wall clock: 24.5 h later
    EXPECT_TRUE(bonus.IsBonusAvailable()) << "the long night holds no day back";
    // The difference is counted in whole days, so 24.5 hours give 1.
    EXPECT_EQ(bonus.Diff_Days, 1);
}

TEST_F(DailyBonusTest, AFlightAcrossZonesCountsTheHoursThatPassed) {
    DailyBonusHandler& bonus = StartedBonus();
    ClaimToday(bonus);  // 09:00 in Paris
    clock->Advance(1h);
    // MoveToZone changes only the offset; the moment itself stays, so the hours since the claim
    // are the sum of the Advance calls: 1 + 19 = 20, then 24.
    clock->MoveToZone(-8h);  // an hour later, off to California: the wall clock goes 9 hours back
    clock->Advance(19h);     // 20 hours after the claim
    EXPECT_FALSE(bonus.IsBonusAvailable());
    clock->Advance(4h);
    EXPECT_TRUE(bonus.IsBonusAvailable());
    EXPECT_EQ(ClaimToday(bonus), 1);
    clock->MoveToZone(9h);  // on to Tokyo: the wall clock jumps 17 hours ahead
    // The wall clock now reads 19 hours later than at the second claim, but only 2 hours have
    // passed.
    clock->Advance(2h);
    EXPECT_FALSE(bonus.IsBonusAvailable());
}

TEST_F(DailyBonusTest, AClockSetBackTwoDaysOpensNothingUntilADayAfterTheStoredClaim) {
    DailyBonusHandler& bonus = StartedBonus();
    ClaimToday(bonus);
    clock->Advance(30h);
    ClaimToday(bonus);
    const int stars = Stars();
    const std::string claimedAt = StoredDate();
    // Measured from the second claim, the clock stands at -48 hours here, then at -24, at +23 and
    // finally at +24, where slot 2 opens.
    clock->Advance(-48h);
    bonus.Open();
    EXPECT_FALSE(bonus.IsAvailable);
    EXPECT_EQ(Markers(bonus), "XXTLLLLL") << "what was claimed stays claimed";
    EXPECT_EQ(Stars(), stars);
    // A moment before the stored claim is reported as an error, but the later ask at -24 hours
    // must not report it again, as the last check of the test confirms.
    EXPECT_EQ(BonusErrors(), 1);
    EXPECT_EQ(StoredDate(), claimedAt) << "the stored claim never moves back";
    bonus.Close();
    clock->Advance(24h);
    EXPECT_EQ(ClaimToday(bonus), -1) << "a day after the set-back moment is still before the claim";
    clock->Advance(47h);
    EXPECT_EQ(ClaimToday(bonus), -1) << "23 hours after the claim";
    clock->Advance(1h);
    EXPECT_EQ(ClaimToday(bonus), 2) << "a whole day after the stored claim";
    EXPECT_EQ(BonusErrors(), 1) << "the set-back clock is said once";
}

TEST_F(DailyBonusTest, TheClockMovedBackAndForthAgainGivesNoExtraDay) {
    DailyBonusHandler& bonus = StartedBonus();
    EXPECT_EQ(ClaimToday(bonus), 0);
    // Each pass ends one minute later than it began, so after eight passes only eight minutes have
    // really gone by. If the stored moment followed the clock back, the 30 hours forward would
    // look like a whole day and open another slot on each pass.
    for (int minute = 1; minute <= 8; ++minute) {
        clock->Advance(-30h);
        EXPECT_EQ(ClaimToday(bonus), -1) << "minute " << minute << ", clock set back";
        clock->Advance(30h + 1min);
        EXPECT_EQ(ClaimToday(bonus), -1) << "minute " << minute << ", clock put right";
    }
    EXPECT_EQ(DailyBonusHandler::ClaimedSlots(), 1);
}

TEST_F(DailyBonusTest, AFirstClaimOnAClockSetBackKeepsTheLaterStoredMoment) {
    DailyBonusHandler& bonus = StartedBonus();  // first run: the moment is stored, nothing claimed
    const std::string firstRun = StoredDate();
    clock->Advance(-72h);
    EXPECT_EQ(ClaimToday(bonus), 0) << "the first day is always there";
    EXPECT_EQ(StoredDate(), firstRun);
    // The clock is now 23 hours past the stored first run and 95 hours past the claim itself. Slot
    // 1 stays shut, which shows that the wait is counted from the later of the two moments.
    clock->Advance(72h + 23h);
    EXPECT_EQ(ClaimToday(bonus), -1);
    clock->Advance(1h);
    EXPECT_EQ(ClaimToday(bonus), 1);
}

TEST_F(DailyBonusTest, ADamagedStoredDateIsAFirstRunWithOneErrorAndNeverPaysTwice) {
    const char* damaged[] = {"garbage", "", "123456", "-6067993060854775808", "-1", "99999999999999999999"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Both values must be in the store before the handler is built, since its first frame
        // reads the date. Day 0 is marked as claimed, so treating the damage as a first run must
        // not offer that day again.
        engine::Prefs::Active().SetString("LastDayTimeA", text);
        engine::Prefs::Active().SetString("BonusClaimed_0", "true");
        const int errorsBefore = BonusErrors();
        const int starsBefore = Stars();
        DailyBonusHandler& bonus = StartedBonus();
        bonus.Open();
        EXPECT_FALSE(bonus.IsAvailable) << "day 0 was claimed and no whole day is known to have passed";
        EXPECT_EQ(Markers(bonus), "XTLLLLLL");
        EXPECT_EQ(BonusErrors(), errorsBefore + 1);
        // The damaged text is replaced with the present moment, so the next slot is a whole day
        // away.
        EXPECT_EQ(StoredDate(), engine::WritePackedLocalTime(clock->NowUtc()));
        // Neither the slot already claimed nor the one marked for tomorrow pays when pressed.
        bonus.ClaimBtnClick(0);
        bonus.ClaimBtnClick(1);
        EXPECT_EQ(Stars(), starsBefore);
        // The handler is removed so that the next pass starts a new one, while the preferences
        // carry over from pass to pass.
        engine.GetScene().Destroy(bonus.GetObject());
        engine.RunFrames(1);
    }
    // The key now holds a value of another type. Day 0 is still marked as claimed from the loop
    // above, so a date replaced with the present moment leaves nothing to claim.
    engine::Prefs::Active().SetInt("LastDayTimeA", 5);  // a number where the text belongs
    DailyBonusHandler& bonus = StartedBonus();
    EXPECT_FALSE(bonus.IsBonusAvailable());
    EXPECT_EQ(StoredDate(), engine::WritePackedLocalTime(clock->NowUtc()));
}

TEST_F(DailyBonusTest, TheChainMayAskBeforeThePopupsFirstFrameOnTheVeryFirstRun) {
    // Only awake, with no frame run yet, so the first-run date is not stored. Asking for the bonus
    // has to store it, and a date that is merely absent is not logged as an error, unlike a
    // damaged one.
    DailyBonusHandler& bonus = MakeBonus();
    EXPECT_FALSE(engine::Prefs::Active().HasKey("LastDayTimeA"));
    EXPECT_TRUE(bonus.IsBonusAvailable());
    EXPECT_EQ(bonus.ClaimAtIndex, 0);
    EXPECT_EQ(StoredDate(), engine::WritePackedLocalTime(clock->NowUtc()));
    EXPECT_EQ(BonusErrors(), 0);
}

TEST_F(DailyBonusTest, OnlyTheClaimableSlotClaimsAndOnlyOnce) {
    DailyBonusHandler& bonus = StartedBonus();
    bonus.ClaimBtnClick(0);
    EXPECT_EQ(Stars(), 0) << "the popup is not open";
    bonus.Open();
    bonus.ClaimBtnClick(3);
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(engine::Prefs::Active().GetString("BonusClaimed_3"), "");
    // Put up by hand so that the popup is surely showing and the next press is judged by its slot
    // alone.
    bonus.MainObj->SetActive(true);
    bonus.ClaimBtnClick(0);
    bonus.MainObj->SetActive(true);  // two presses in one frame: the popup has not gone yet for the second
    bonus.ClaimBtnClick(0);
    EXPECT_EQ(Stars(), 10);
    EXPECT_EQ(Count("ShowToast msg=Reward Granted"), 1);
    // The press is logged before it is judged: the one before Open and the two after it make
    // three, while the press on slot 3 is logged under its own index.
    EXPECT_EQ(Count("******** Claim BtnClick Index=0"), 3);
}

// The day's mark, the claim's moment and the day's prize go to the store in one commit.
TEST_F(DailyBonusTest, AClaimIsMarkedTimedAndPaidInOneCommit) {
    engine::ScopedPrefs recorded(std::make_unique<engine::testing::CommitRecorder>());
    auto& store = static_cast<engine::testing::CommitRecorder&>(recorded.Installed());
    DailyBonusHandler& bonus = StartedBonus();
    bonus.Open();
    // Starting and opening the popup has already written to the store, the first-run date
    // included; only the commits of the claim should be left to examine.
    store.Forget();
    bonus.ClaimBtnClick(0);
    EXPECT_EQ(Stars(), 10);
    EXPECT_TRUE(store.OneCommitWrote(
        {DailyBonusHandler::ClaimedKey(0), DailyBonusHandler::kLastDayKey, "starsCount"}));
}

TEST_F(DailyBonusTest, ADayPaidNearTheCountersLimitSaturates) {
    // Three below the largest int, so the 10 stars of day 0 do not fit. A plain addition would
    // overflow, which is undefined for a signed int.
    GameEnums::StarsCount(std::numeric_limits<int>::max() - 3);
    DailyBonusHandler& bonus = StartedBonus();
    ClaimToday(bonus);
    EXPECT_EQ(Stars(), std::numeric_limits<int>::max());
}

TEST_F(DailyBonusTest, AnOpenTheChainAskedForWhileThePopupWasUpDoesNotBringItBack) {
    DailyBonusHandler& bonus = StartedBonus();
    bonus.Open();
    shell.CheckNDisplayStartPopUps();  // as when another popup of the chain closes meanwhile
    bonus.Close();
    // The chain opens its popups after a delay, so the test waits 1.5 seconds of game time for a
    // late opening before checking that there was none.
    RunUntil(engine::Time::GameTime() + 1.5);
    EXPECT_FALSE(bonus.MainObj->ActiveSelf());
}

TEST_F(DailyBonusTest, TheFirstCloseGoesOnWithTheStartChainLaterOnesOnlyCheckTheBanner) {
    DailyBonusHandler& bonus = StartedBonus();
    shell_tests::TestGiftBox& gift =
        engine.GetScene().CreateObject("Gift").AddComponent<shell_tests::TestGiftBox>();
    // The gift box is registered before the popup closes, because that first close is what sends
    // the chain on to it.
    ShellPopups::giftBox = &gift;
    bonus.Open();
    bonus.Close();
    EXPECT_TRUE(bonus.IsFirstTimeDisplayChecked);
    RunUntil(engine::Time::GameTime() + 1.0);
    EXPECT_EQ(gift.opened, 1) << "the chain went on to the gift";
    bonus.Open();
    bonus.Close();
    RunUntil(engine::Time::GameTime() + 1.0);
    // Still 1 after the second close: the chain was not continued again.
    EXPECT_EQ(gift.opened, 1);
    // At least one line for each of the two closes; other parts of the shell may log the same
    // text, so the number is not exact.
    EXPECT_GE(Count("------- Check NShowBannerAd IsShowBannerAd=False"), 2);
}

// A day whose reward cannot be paid (an unknown kind, a negative amount, a list shorter than the
// days) refuses its claim before anything is written: the claim is kept, not used up for nothing.
TEST_F(DailyBonusTest, ADayWithoutAPayableRewardKeepsItsClaim) {
    DailyBonusHandler& bonus = StartedBonus();
    // Each function spoils the live handler through a reference, so the copies taken before the
    // call are what restores it for the next pass.
    for (auto spoil : std::vector<std::function<void()>>{[&] { bonus.DayRewardKinds[0] = "Gems"; },
                                                         [&] { bonus.DayRewardAmounts[0] = -20; },
                                                         [&] { bonus.DayRewardAmounts.clear(); }}) {
        const auto kinds = bonus.DayRewardKinds;
        const auto amounts = bonus.DayRewardAmounts;
        spoil();
        const int errors = BonusErrors();
        bonus.Open();
        // The day is still offered although its reward is bad; the refusal comes only with the
        // press.
        ASSERT_EQ(bonus.ClaimAtIndex, 0);
        bonus.ClaimBtnClick(0);
        EXPECT_EQ(Stars(), 0);
        EXPECT_EQ(DailyBonusHandler::ClaimedSlots(), 0) << "the claim is kept";
        EXPECT_EQ(BonusErrors(), errors + 1);
        // A refused claim is the only calendar error in this test, so the count of this exact line
        // rises in step with the total: 1, 2, then 3.
        EXPECT_EQ(
            Count("daily bonus: day 0 has no reward that can be paid; the claim is kept for when it has one"),
            errors + 1);
        bonus.Close();
        bonus.DayRewardKinds = kinds;
        bonus.DayRewardAmounts = amounts;
    }
    // With the lists restored, the same day can still be claimed and pays its 10 stars, so the
    // three refusals used nothing up.
    EXPECT_EQ(ClaimToday(bonus), 0);
    EXPECT_EQ(Stars(), 10);
}

}  // namespace
}  // namespace rewards_tests

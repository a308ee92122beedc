/*
 * Checks the calendar's date arithmetic without a scene or a clock. Run gets the claimed slots and
 * a number of whole days and returns the slot indexes, while WholeDays turns two moments into that
 * number.
 */
#include <gtest/gtest.h>

#include "rewards/DailyBonusCheck.h"

namespace _0_Quarrion::Scripts {
namespace {

using Claimed = std::array<bool, DailyBonusCheck::kSlots>;

// Claims are made as an unbroken run from slot 0, the rest staying false. The count must not
// exceed kSlots, as the loop does not check it.
Claimed FirstClaimed(int count) {
    Claimed claimed{};
    for (int i = 0; i < count; ++i) claimed[i] = true;
    return claimed;
}

TEST(DailyBonusCheck, TheSlotsOfTheCalendarByClaimsAndDaysPassed) {
    struct Case {
        const char* what;
        int claimed;  // slots 0 .. claimed - 1
        int days;
        // In claimAt and claimedTill, -1 means that there is no such slot.
        int totalPassed, claimAt, claimedTill, tomorrow;
        bool reopens;
    };
    // One day or ten opens just the next slot, so three claimed and ten days away gives 3. With
    // eight claimed there is no slot 8 to open, so the index stays at 7 and reopens is set. A
    // tomorrow of 8 lies past the last slot.
    const Case cases[] = {
        {"fresh install", 0, 0, 1, 0, -1, 1, false},
        {"fresh install, days later", 0, 5, 1, 0, -1, 1, false},
        {"slot 0 claimed, same day", 1, 0, 1, -1, 0, 1, false},
        {"slot 0 claimed, a day later", 1, 1, 2, 1, 0, 2, false},
        {"three claimed, same day", 3, 0, 3, -1, 2, 3, false},
        {"three claimed, ten days away", 3, 10, 4, 3, 2, 4, false},
        {"seven claimed, a day later", 7, 1, 8, 7, 6, 8, false},
        {"all eight claimed, same day", 8, 0, 8, -1, 7, 8, false},
        {"all eight claimed, a day later", 8, 1, 8, 7, 6, 8, true},
        {"clock set back", 3, -2, 3, -1, 2, 3, false},
    };
    for (const Case& c : cases) {
        const DailyBonusCheck check = DailyBonusCheck::Run(FirstClaimed(c.claimed), c.days);
        EXPECT_EQ(check.TotalPassed_Days, c.totalPassed) << c.what;
        EXPECT_EQ(check.ClaimAtIndex, c.claimAt) << c.what;
        EXPECT_EQ(check.ClaimedTillIndex, c.claimedTill) << c.what;
        EXPECT_EQ(check.TomorrowIndex, c.tomorrow) << c.what;
        EXPECT_EQ(check.IsAvailable(), c.claimAt != -1) << c.what;
        EXPECT_EQ(check.reopensLastSlot, c.reopens) << c.what;
        EXPECT_EQ(check.Diff_Days, c.days) << c.what;
    }
}

TEST(DailyBonusCheck, WholeDaysAreFull24HourPeriodsTruncatedTowardZero) {
    const engine::UtcMoment claim = engine::ParseLocalMoment("2026-12-24T09:00:00Z").value().utc;
    using namespace std::chrono_literals;
    EXPECT_EQ(DailyBonusCheck::WholeDays(claim, claim), 0);
    EXPECT_EQ(DailyBonusCheck::WholeDays(claim, claim + 23h + 59min), 0);
    EXPECT_EQ(DailyBonusCheck::WholeDays(claim, claim + 24h), 1);
    EXPECT_EQ(DailyBonusCheck::WholeDays(claim, claim + 240h + 5min), 10);
    EXPECT_EQ(DailyBonusCheck::WholeDays(claim, claim - 23h), 0);
    // 49 hours back is a little over two days. Rounding down would give -3 here and -1 for the 23
    // hours above.
    EXPECT_EQ(DailyBonusCheck::WholeDays(claim, claim - 49h), -2);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts

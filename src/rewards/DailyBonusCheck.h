#pragma once
// DailyBonusCheck: the daily calendar's reckoning, apart from the popup and the store. From which
// of the eight day slots are claimed and how many whole days have passed since the last claim, it
// finds the slot claimable now, the last one shown as claimed and the one shown as tomorrow.
// Days are whole 24-hour periods between two instants, so summer time and time zones move none.

#include <array>

#include "platform/device/LocalClock.h"

namespace _0_Quarrion::Scripts {

struct DailyBonusCheck {
    static constexpr int kSlots = 8;

    int Diff_Days = 0;
    int TotalPassed_Days = 0;  // 1 to 8: how many slots are reachable
    int ClaimAtIndex = -1;     // -1 when none
    int ClaimedTillIndex = -1;
    int TomorrowIndex = -1;
    bool reopensLastSlot = false;  // all eight claimed and a day has passed: the eighth opens again

    bool IsAvailable() const { return ClaimAtIndex != -1; }

    // `claimed[i]`: slot i has been claimed. Pure: the caller stores the eighth slot's reopening.
    static DailyBonusCheck Run(std::array<bool, kSlots> claimed, int diffDays);
    // Whole 24-hour periods from `from` to `to`, truncated toward zero: negative if `to` is earlier.
    static int WholeDays(engine::UtcMoment from, engine::UtcMoment to);
};

}  // namespace _0_Quarrion::Scripts

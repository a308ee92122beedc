/*
 * Works out the calendar's slots from the claim flags and a day count alone: first how many slots
 * are reachable, then the first unclaimed one among them.
 */
#include "rewards/DailyBonusCheck.h"

#include <algorithm>
#include <limits>

namespace _0_Quarrion::Scripts {

DailyBonusCheck DailyBonusCheck::Run(std::array<bool, kSlots> claimed, int diffDays) {
    DailyBonusCheck check;
    check.Diff_Days = diffDays;
    for (int j = 0; j < kSlots; ++j) {
        if (!claimed[j]) continue;
        ++check.TotalPassed_Days;
        check.ClaimedTillIndex = j;
    }
    // Any number of missed days adds just one slot: with slots 0 to 2 claimed and diffDays 5, four
    // slots are reachable, slot 3 is claimable and slot 4 is tomorrow.
    if (diffDays > 0) ++check.TotalPassed_Days;
    // The lower bound opens slot 0 on a first run, when nothing is claimed and no day has passed.
    check.TotalPassed_Days = std::clamp(check.TotalPassed_Days, 1, kSlots);
    if (check.TotalPassed_Days == kSlots && diffDays > 0) {
        check.reopensLastSlot = claimed[kSlots - 1];
        claimed[kSlots - 1] = false;
    }
    for (int i = 0; i < check.TotalPassed_Days; ++i) {
        if (claimed[i]) continue;
        check.ClaimAtIndex = i;
        check.ClaimedTillIndex = i - 1;
        check.TomorrowIndex = i + 1;
        break;
    }
    // Each reachable slot is claimed, so tomorrow is the next one: index 3 after three claims, and
    // 8, past the last slot, after eight.
    if (check.TomorrowIndex == -1) check.TomorrowIndex = check.TotalPassed_Days;
    return check;
}

int DailyBonusCheck::WholeDays(engine::UtcMoment from, engine::UtcMoment to) {
    const auto days = std::chrono::duration_cast<std::chrono::days>(to - from).count();  // toward zero
    return static_cast<int>(
        std::clamp<long long>(days, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace _0_Quarrion::Scripts

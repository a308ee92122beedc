#pragma once
// DailyBonusHandler: the daily calendar popup of eight day slots. Each slot is claimed once; a new
// one opens when a whole day has passed since the last claim, missed days cost nothing, and after
// the eighth the eighth opens again every day. Each claim pays that day's authored reward. The
// menu's "DailyBonus" button opens it, and so does the shell's start-popup chain while a bonus
// waits; closing it for the first time hands back to the chain.
//
// The moment of the last claim is kept in "LastDayTimeA" in the packed local-time form. A stored
// moment that cannot be read is taken as a first run. One in the future (the clock was set back
// after a claim) is kept: nothing opens until a whole day after it, and the stored moment never
// goes back, so setting the clock back and forth again gives no extra day.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/LocalClock.h"
#include "rewards/DailyBonusCheck.h"
#include "shell/ShellPopups.h"

namespace engine {
class AuthoredCheck;
class Object;
class Text;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class DailyBonusHandler : public engine::Component, public DailyBonusPopup {
public:
    static void Describe(engine::ComponentDescriptor<DailyBonusHandler>& d);

    static inline engine::Ref<DailyBonusHandler> Instance;

    engine::Ref<engine::Object> MainObj;  // the popup's panel
    // Per day slot: claim button, claimed mark, tomorrow's mark, a later day's look.
    std::vector<engine::Ref<engine::Object>> ClaimObjs, ClaimedObjs, TomorrowObjs, ClaimFeatureObjs;
    // Per day slot: what a claim pays ("Stars" or "Diamonds"), how much, and the label showing it.
    std::vector<std::string> DayRewardKinds;
    std::vector<int> DayRewardAmounts;
    std::vector<engine::Ref<engine::Text>> DayRewardTexts;
    std::string ClaimToast = "Reward Granted";

    // What the last check saw.
    engine::UtcMoment currentDate{}, oldDate{};
    engine::Ticks Total_Diff_Time{};
    int Diff_Days = 0;
    int64_t LastDayTimeTemp = 0;
    int ClaimAtIndex = -1, ClaimedTillIndex = -1, TomorrowIndex = -1;
    int TotalPassed_Days = 0;
    bool IsAvailable = false;
    bool IsFirstTimeDisplayChecked = false;

    // At load: each day needs a known kind ("Stars" or "Diamonds") and an amount of 0 or more; a
    // day without one is refused and cannot be claimed, so no claim is ever used up for nothing.
    void CheckAuthored(engine::AuthoredCheck& check);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsBonusAvailable() override;
    bool FirstTimeDisplayChecked() const override { return IsFirstTimeDisplayChecked; }
    void CheckBonusAvailability_SetUI();
    void Open();
    void Close();
    bool IsOpen() const override;
    // Claims slot `Index` if it is the one claimable now; any other press, and a second press of
    // the same slot, is refused and pays nothing.
    void ClaimBtnClick(int Index);

    static constexpr const char* kLastDayKey = "LastDayTimeA";
    static std::string ClaimedKey(int slot) { return "BonusClaimed_" + std::to_string(slot); }
    // How many day slots are marked claimed in the store.
    static int ClaimedSlots();
    // Whether a claim waits now, from what is stored; writes nothing (an unreadable moment counts
    // as now, as the check would store it).
    static bool IsBonusWaiting();

    PopupOpenOrder openOrder;

private:
    static std::array<bool, DailyBonusCheck::kSlots> StoredClaims();
    // The last claim's moment, repaired to now (and stored) when missing or unreadable.
    engine::UtcMoment StoredMoment(engine::UtcMoment now);
    void Pay(int slot);
    // Whether day `slot` has a reward that can be paid.
    bool DayPays(int slot) const;
    bool CheckAuthoredLists() const;

    bool setBackReported_ = false;  // the clock set back behind the last claim is said once
};

}  // namespace _0_Quarrion::Scripts

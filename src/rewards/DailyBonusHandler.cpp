/*
 * Runs a calendar popup whose state lives in the store: a "true"/"false" string per slot and the
 * moment of the last claim. IsBonusAvailable reads both, lets DailyBonusCheck::Run decide and
 * copies the result into the fields, which CheckBonusAvailability_SetUI turns into markers and
 * ClaimBtnClick tests a press against. A successful claim stores the mark, the moment and the
 * prize in one transaction and then closes the popup. Close passes control back to AdManager, to
 * the start popups the first time and to the banner check later.
 */
#include "rewards/DailyBonusHandler.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Shown.h"
#include "platform/device/PackedLocalTime.h"
#include "platform/log/BoolText.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "rewards/PrizePayout.h"
#include "shell/AdManager.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr int kSlots = DailyBonusCheck::kSlots;

engine::Prefs& Store() {
    return engine::Prefs::Active();
}

}  // namespace

void DailyBonusHandler::Describe(engine::ComponentDescriptor<DailyBonusHandler>& d) {
    d.Field("MainObj", &DailyBonusHandler::MainObj)
        .Field("ClaimObjs", &DailyBonusHandler::ClaimObjs)
        .Field("ClaimedObjs", &DailyBonusHandler::ClaimedObjs)
        .Field("TomorrowObjs", &DailyBonusHandler::TomorrowObjs)
        .Field("ClaimFeatureObjs", &DailyBonusHandler::ClaimFeatureObjs)
        .Field("DayRewardKinds", &DailyBonusHandler::DayRewardKinds)
        .Field("DayRewardAmounts", &DailyBonusHandler::DayRewardAmounts)
        .Field("DayRewardTexts", &DailyBonusHandler::DayRewardTexts)
        .Field("ClaimToast", &DailyBonusHandler::ClaimToast)
        .Check(&DailyBonusHandler::CheckAuthored)
        .Method("Open", &DailyBonusHandler::Open)
        .Method("Close", &DailyBonusHandler::Close)
        .Method("ClaimBtnClick", &DailyBonusHandler::ClaimBtnClick)
        .Method("CheckBonusAvailability_SetUI", &DailyBonusHandler::CheckBonusAvailability_SetUI);
}

std::array<bool, kSlots> DailyBonusHandler::StoredClaims() {
    std::array<bool, kSlots> claimed{};
    for (int slot = 0; slot < kSlots; ++slot) {
        // A slot that was never stored reads as unclaimed; so does text other than "true".
        claimed[slot] = Store().GetString(ClaimedKey(slot), "false") == "true";
    }
    return claimed;
}

int DailyBonusHandler::ClaimedSlots() {
    const auto claimed = StoredClaims();
    return static_cast<int>(std::count(claimed.begin(), claimed.end(), true));
}

bool DailyBonusHandler::IsBonusWaiting() {
    const engine::UtcMoment now = engine::LocalClock::Active().NowUtc();
    auto stored = engine::ReadPackedLocalTime(Store().GetString(kLastDayKey, ""));
    // Counting from now gives zero whole days. Unlike IsBonusAvailable, this path stores neither a
    // repaired moment nor the reopening of the last slot.
    const engine::UtcMoment last = stored ? *stored : now;
    return DailyBonusCheck::Run(StoredClaims(), DailyBonusCheck::WholeDays(last, now)).IsAvailable();
}

void DailyBonusHandler::Awake() {
    Instance = this;
    ShellPopups::dailyBonus = this;
    IsFirstTimeDisplayChecked = false;
    engine::SetShown(MainObj, false);
    if (!CheckAuthoredLists()) return;
    for (size_t slot = 0; slot < DayRewardTexts.size(); ++slot) {
        if (DayRewardTexts[slot] && DayPays(static_cast<int>(slot))) {
            DayRewardTexts[slot]->text = std::to_string(DayRewardAmounts[slot]);
        }
    }
}

bool DailyBonusHandler::CheckAuthoredLists() const {
    auto fail = [&](const std::string& what) {
        engine::Log::Error("DailyBonusHandler: " + GetObject().Path() + ": " + what);
        return false;
    };
    // A wrong size is logged and the popup keeps running; CheckBonusAvailability_SetUI guards its
    // indexes, so a short list just lacks markers.
    for (const auto* list : {&ClaimObjs, &ClaimedObjs, &TomorrowObjs, &ClaimFeatureObjs}) {
        if (list->size() != kSlots) return fail("each marker list needs one entry per day slot (8)");
    }
    if (!DayRewardTexts.empty() && DayRewardTexts.size() != kSlots) {
        return fail("DayRewardTexts needs one entry per day slot (8) or none");
    }
    return true;
}

void DailyBonusHandler::CheckAuthored(engine::AuthoredCheck& check) {
    const std::string days =
        " entries for the " + std::to_string(kSlots) + " days; the days without one cannot be claimed";
    if (DayRewardKinds.size() != kSlots) {
        check.Refuse("DayRewardKinds", "has " + std::to_string(DayRewardKinds.size()) + days);
    }
    if (DayRewardAmounts.size() != kSlots) {
        check.Refuse("DayRewardAmounts", "has " + std::to_string(DayRewardAmounts.size()) + days);
    }
    // Remembered before the resize, which fills missing amounts with 0, a valid amount. With 8
    // kinds and 6 amounts, slots 6 and 7 would otherwise pay 0 and use up a claim; the loop clears
    // their kinds instead.
    const size_t amounts = DayRewardAmounts.size();
    DayRewardKinds.resize(kSlots);  // an empty kind marks a day that cannot be claimed
    DayRewardAmounts.resize(kSlots, 0);
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string& kind = DayRewardKinds[slot];
        // An empty kind skips both tests below, so these days aren't reported a second time.
        if (static_cast<size_t>(slot) >= amounts) kind.clear();
        const std::string day = "[" + std::to_string(slot) + "]";
        if (!kind.empty() && kind != "Stars" && kind != "Diamonds") {
            check.Refuse("DayRewardKinds" + day,
                         "\"" + kind + "\" is not \"Stars\" or \"Diamonds\"; that day cannot be claimed");
            kind.clear();
        } else if (!kind.empty() && DayRewardAmounts[slot] < 0) {
            check.Refuse("DayRewardAmounts" + day,
                         std::to_string(DayRewardAmounts[slot]) + " is below 0; that day cannot be claimed");
            kind.clear();
        }
    }
}

bool DailyBonusHandler::DayPays(int slot) const {
    // The slot can come from a button press, so its range is checked before the lists are indexed.
    if (slot < 0 || slot >= static_cast<int>(DayRewardKinds.size()) ||
        slot >= static_cast<int>(DayRewardAmounts.size())) {
        return false;
    }
    const std::string& kind = DayRewardKinds[slot];
    return (kind == "Stars" || kind == "Diamonds") && DayRewardAmounts[slot] >= 0;
}

void DailyBonusHandler::Start() {
    // Starts the count on the first run; a moment already stored is left alone, or restarting the
    // game would push the next day back.
    if (!Store().HasKey(kLastDayKey)) {
        Store().SetString(kLastDayKey, engine::WritePackedLocalTime(engine::LocalClock::Active().NowUtc()));
    }
}

void DailyBonusHandler::OnDestroy() {
    // A later handler may have taken Instance over in its Awake; that one must stay.
    if (Instance.Get() == this) Instance = nullptr;
}

engine::UtcMoment DailyBonusHandler::StoredMoment(engine::UtcMoment now) {
    const std::string stored = Store().GetString(kLastDayKey, "");
    std::optional<engine::UtcMoment> moment;
    if (!Store().HasKey(kLastDayKey)) {
        engine::Log::Info("daily bonus: no last claim stored yet, counting from now as on a first run");
    } else if (!(moment = engine::ReadPackedLocalTime(stored))) {
        engine::Log::Error("daily bonus: the stored LastDayTimeA \"" + stored +
                           "\" is not a date; counting from now as on a first run");
    } else if (*moment > now && !setBackReported_) {
        // Kept as it is: counting from now would give a new day every time the clock goes back and
        // forth again. Nothing opens until a whole day after the stored moment.
        engine::Log::Error(
            "daily bonus: the last claim lies ahead of the clock (it was set back); "
            "nothing opens until a day after it");
        setBackReported_ = true;
    }
    // Empty when the key is missing or its text can't be read; both are repaired by storing `now`,
    // so the next call has a moment to count from. A moment ahead of the clock is returned
    // unchanged.
    if (moment) return *moment;
    Store().SetString(kLastDayKey, engine::WritePackedLocalTime(now));
    return now;
}

bool DailyBonusHandler::IsBonusAvailable() {
    // One reading of the clock serves the whole check, so after a repair the old and current
    // moments are the same and the difference is exactly zero.
    const engine::UtcMoment now = engine::LocalClock::Active().NowUtc();
    currentDate = now;
    oldDate = StoredMoment(now);
    LastDayTimeTemp = engine::PackLocalTime(oldDate);
    Total_Diff_Time = currentDate - oldDate;
    const DailyBonusCheck check =
        DailyBonusCheck::Run(StoredClaims(), DailyBonusCheck::WholeDays(oldDate, now));
    Diff_Days = check.Diff_Days;
    TotalPassed_Days = check.TotalPassed_Days;
    engine::Log::Info("****** Total Passed days=" + std::to_string(TotalPassed_Days));
    engine::Log::Info("**** Diff_Days=" + std::to_string(Diff_Days));
    // Run only reports the reopening, so it is stored here; with eight slots claimed, ClaimedSlots
    // then gives 7 until the last one is claimed again.
    if (check.reopensLastSlot) Store().SetString(ClaimedKey(kSlots - 1), "false");
    ClaimAtIndex = check.ClaimAtIndex;
    ClaimedTillIndex = check.ClaimedTillIndex;
    TomorrowIndex = check.TomorrowIndex;
    if (ClaimAtIndex != -1) engine::Log::Info("******** Claim Index=" + std::to_string(ClaimAtIndex));
    IsAvailable = check.IsAvailable();
    return IsAvailable;
}

void DailyBonusHandler::CheckBonusAvailability_SetUI() {
    engine::Log::Info("************* CheckDiffDays");
    const bool available = IsBonusAvailable();
    engine::Log::Info(std::string("************* CheckDiffDays IsBonusAvailable=") +
                      engine::TrueFalse(available));
    // All markers are hidden first, so none is left from an earlier check.
    for (const auto* list : {&ClaimObjs, &ClaimedObjs, &TomorrowObjs, &ClaimFeatureObjs}) {
        for (const auto& marker : *list) engine::SetShown(marker, false);
    }
    // An index of -1 means no such slot, and a list may be shorter than eight; both give an empty
    // reference.
    auto at = [](const std::vector<engine::Ref<engine::Object>>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index]
                                                                   : engine::Ref<engine::Object>();
    };
    // Say the check gave claimed till 2, claim at 3 and tomorrow 4: slots 0 to 2 get the claimed
    // mark, 3 the button, 4 tomorrow's mark and 5 to 7 the later look.
    if (ClaimAtIndex != -1) engine::SetShown(at(ClaimObjs, ClaimAtIndex), true);
    for (int i = 0; i <= ClaimedTillIndex; ++i) engine::SetShown(at(ClaimedObjs, i), true);
    engine::SetShown(at(TomorrowObjs, TomorrowIndex), true);
    for (int i = TomorrowIndex + 1; i < static_cast<int>(ClaimFeatureObjs.size()); ++i) {
        engine::SetShown(at(ClaimFeatureObjs, i), true);
    }
}

void DailyBonusHandler::Open() {
    // Brought up to date before the panel shows, so the markers of an earlier day are not seen.
    CheckBonusAvailability_SetUI();
    engine::SetShown(MainObj, true);
    openOrder.Opened();
    if (AdManager::Instance) AdManager::Instance->IsForceHideBannerAd = true;
}

bool DailyBonusHandler::IsOpen() const {
    return MainObj && MainObj->ActiveSelf();
}

void DailyBonusHandler::Close() {
    engine::SetShown(MainObj, false);
    CancelInvoke("Open");  // the chain may have asked again while it was up: closed means closed
    if (!AdManager::Instance) {
        // Counts as the first close even without an AdManager to hand back to.
        IsFirstTimeDisplayChecked = true;
        return;
    }
    AdManager::Instance->IsForceHideBannerAd = false;
    if (IsFirstTimeDisplayChecked) {
        AdManager::Instance->CheckNShowBannerAd();
    } else {
        // Set before the call, so code that asks FirstTimeDisplayChecked during it already gets
        // true.
        IsFirstTimeDisplayChecked = true;
        AdManager::Instance->CheckNDisplayStartPopUps();
    }
}

void DailyBonusHandler::ClaimBtnClick(int Index) {
    engine::Log::Info("******** Claim BtnClick Index=" + std::to_string(Index));
    // The order matters: IsBonusAvailable has to run before the comparison, since it refreshes
    // ClaimAtIndex from the store and the clock. A second press after a claim already stops at the
    // hidden panel.
    if (!MainObj || !MainObj->ActiveInHierarchy() || !IsBonusAvailable() || Index != ClaimAtIndex) {
        engine::Log::Error("daily bonus: day " + std::to_string(Index) + " is not the one to claim now");
        return;
    }
    if (!DayPays(Index)) {
        engine::Log::Error("daily bonus: day " + std::to_string(Index) +
                           " has no reward that can be paid; the claim is kept for when it has one");
        return;
    }
    // The mark, its moment and the day's prize are kept together or not at all. The moment never
    // goes back: a claim on a clock set back keeps the later one.
    const engine::UtcMoment now = engine::LocalClock::Active().NowUtc();
    const engine::UtcMoment moment = std::max(now, StoredMoment(now));
    Store().Transaction([&] {
        Store().SetString(ClaimedKey(Index), "true");
        Store().SetString(kLastDayKey, engine::WritePackedLocalTime(moment));
        Pay(Index);
    });
    // Comes after the transaction, so the claim is stored before AdManager moves on to another
    // popup.
    Close();
}

void DailyBonusHandler::Pay(int slot) {
    // Indexes without a check; ClaimBtnClick, its caller, has passed the slot through DayPays.
    const int amount = DayRewardAmounts[slot];
    PrizePayout::Pay(DayRewardKinds[slot], amount);
    engine::Log::Info("daily bonus: day " + std::to_string(slot) + " pays " + std::to_string(amount) + " " +
                      DayRewardKinds[slot]);
    if (AdManager::Instance) AdManager::Instance->ShowToast(ClaimToast);
}

}  // namespace _0_Quarrion::Scripts

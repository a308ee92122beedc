// Fuzzes the preferences file and the readers of every persisted counter: any bytes as
// prefs.sqlite open as the player's values, or are set aside with an error line and a fresh
// start; every counter then reads inside its range, and writing still works. The reward keys are
// read as the game reads them: the daily calendar's last claim and its marks, the gift's count, the
// skin choices, and a wheel prize left pending, which the wheel page pays or drops as it starts.

#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "game/state/GameEnums.h"
#include "game/state/SkinChoice.h"
#include "game/state/StoredCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/LocalClock.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/widgets/PrizeWheel.h"
#include "rewards/DailyBonusHandler.h"
#include "rewards/SpinWheel.h"
#include "shell/StoredValues.h"

using _0_Quarrion::Scripts::CounterRange;
using _0_Quarrion::Scripts::GameEnums;
using _0_Quarrion::Scripts::ReadCounter;

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

engine::Engine& FuzzEngine() {
    static engine::Engine* made = new engine::Engine();
    return *made;
}

// The wheel page as it starts after a run that stored a pending prize: paid once if the wheel pays
// it, else dropped; either way nothing is left pending and no counter goes below 0.
void StartWheelPage() {
    engine::Scene& scene = FuzzEngine().GetScene();
    engine::Object& page = scene.CreateObject("SpinWheelPage", nullptr, true);
    auto& wheel = page.AddComponent<engine::PrizeWheel>();
    wheel.pieces = {
        {"star", -1, "Stars", 25, 1}, {"key", -1, "Keys", 1, 1}, {"star_empty", -1, "Nothing", 0, 1}};
    auto& spin = page.AddComponent<_0_Quarrion::Scripts::SpinWheel>();
    spin.wheel = &wheel;
    scene.FinishBuilding(page);
    FuzzEngine().RunFrames(1);
    Require(engine::Prefs::Active().GetString(_0_Quarrion::Scripts::SpinWheel::kPendingPrizeKey, "").empty());
    scene.Destroy(page);
    scene.FlushDestroyed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratch();
    // 2026-12-24 09:00 UTC, an hour ahead: a stored claim may lie before or after it.
    engine::ScopedDevice<engine::SettableLocalClock> clock{
        engine::UtcMoment(std::chrono::seconds(1'798'102'800)), std::chrono::hours(1)};
    const auto file = fuzz::WriteScratch("prefs.sqlite", data, size);
    engine::Prefs::Install(std::make_unique<engine::SqlitePrefs>(file));
    Require(GameEnums::ClassicEasyLevels() >= 1 && GameEnums::SpecialHardLevels() >= 1);
    Require(GameEnums::StarsCount() >= 0 && GameEnums::DiamondsCount() >= 0 && GameEnums::KeysCount() >= 0);
    GameEnums::Sound();
    const int firstTime = ReadCounter("FirstTime", 0, CounterRange::Flag);
    Require(firstTime == 0 || firstTime == 1);
    const int record = ReadCounter("Classic_Easy_StarsPrefs1", 0, CounterRange::StarRecord);
    Require(record >= 0 && record <= 3);
    Require(ReadStoredCount("SessionCount") >= 0);
    Require(ReadStoredSeconds("PlayedTime") >= 0.0f);
    ReadStoredText("IsRated", "false");
    using _0_Quarrion::Scripts::DailyBonusHandler;
    DailyBonusHandler::IsBonusWaiting();
    const int claimed = DailyBonusHandler::ClaimedSlots();
    Require(claimed >= 0 && claimed <= 8);
    Require(ReadStoredCount("Surprise_Gift_ClaimCount") >= 0);
    const int paddle = _0_Quarrion::Scripts::SkinChoice("SelectedPaddle", 6);
    Require(paddle >= 0 && paddle < 6);
    StartWheelPage();
    Require(GameEnums::StarsCount() >= 0 && GameEnums::KeysCount() >= 0);
    GameEnums::StarsCount(GameEnums::StarsCount());
    engine::Prefs::Active().SetString("IsRated", "false");
    engine::Prefs::Active().SetFloat("PlayedTime", 1.5f);
    engine::Prefs::Install(nullptr);
    return 0;
}

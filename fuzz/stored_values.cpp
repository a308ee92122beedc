// Fuzzes the preferences file and the readers of every persisted counter: any bytes as
// prefs.sqlite open as the player's values, or are set aside with an error line and a fresh
// start; every counter then reads inside its range, and writing still works.

#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "game/state/GameEnums.h"
#include "game/state/StoredCounter.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "shell/StoredValues.h"

using _0_Quarrion::Scripts::CounterRange;
using _0_Quarrion::Scripts::GameEnums;
using _0_Quarrion::Scripts::ReadCounter;

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratch();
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
    GameEnums::StarsCount(GameEnums::StarsCount());
    engine::Prefs::Active().SetString("IsRated", "false");
    engine::Prefs::Active().SetFloat("PlayedTime", 1.5f);
    engine::Prefs::Install(nullptr);
    return 0;
}

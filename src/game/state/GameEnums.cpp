/*
 * Passes each counter read to ReadCounter and each write straight to the preferences store, so
 * clamping happens on reading and not on writing.
 */
#include "game/state/GameEnums.h"

#include "game/state/SaturatingAdd.h"
#include "platform/prefs/Prefs.h"

namespace _0_Quarrion::Scripts {

int GameEnums::Get(const std::string& key, int defaultValue, CounterRange range) {
    return ReadCounter(key, defaultValue, range);
}

void GameEnums::Set(const std::string& key, int value) {
    engine::Prefs::Active().SetInt(key, value);
}

int GameEnums::AddStars(int amount) {
    StarsCount(SaturatingAdd(StarsCount(), amount));
    // Reading back applies the clamp: 3 stars with amount -5 stores -2, then returns 0.
    return StarsCount();
}

int GameEnums::AddKeys(int amount) {
    KeysCount(SaturatingAdd(KeysCount(), amount));
    return KeysCount();
}

int GameEnums::AddDiamonds(int amount) {
    DiamondsCount(SaturatingAdd(DiamondsCount(), amount));
    return DiamondsCount();
}

}  // namespace _0_Quarrion::Scripts

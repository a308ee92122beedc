/*
 * Carries out changes to the persisted counters through the active Prefs store. Add and Spend call
 * ReadCounter only for its write-back of a clamped value, then leave the change to one store call
 * whose result they return. The currency operations differ only in the key they pass.
 */
#include "game/state/GameEnums.h"

#include "platform/prefs/Prefs.h"

namespace _0_Quarrion::Scripts {

int GameEnums::Get(const std::string& key, int defaultValue, CounterRange range) {
    return ReadCounter(key, defaultValue, range);
}

void GameEnums::Set(const std::string& key, int value) {
    engine::Prefs::Active().SetInt(key, value);
}

int GameEnums::Add(const std::string& key, int amount) {
    ReadCounter(key, 0, CounterRange::Count);  // a damaged balance is mended before it is added to
    return engine::Prefs::Active().AddInt(key, amount);
}

bool GameEnums::Spend(const std::string& key, int amount) {
    ReadCounter(key, 0, CounterRange::Count);
    return engine::Prefs::Active().SpendInt(key, amount);
}

int GameEnums::AddStars(int amount) {
    return Add("starsCount", amount);
}

int GameEnums::AddKeys(int amount) {
    return Add("keysCount", amount);
}

int GameEnums::AddDiamonds(int amount) {
    // The capital D must match the key the DiamondsCount accessors use, or rewards would land in a
    // different counter.
    return Add("DiamondsCount", amount);
}

int GameEnums::RaiseKeys(int atLeast) {
    // Mended first, so that atLeast is compared with a valid balance.
    ReadCounter("keysCount", 0, CounterRange::Count);
    return engine::Prefs::Active().RaiseInt("keysCount", atLeast);
}

bool GameEnums::SpendStars(int amount) {
    return Spend("starsCount", amount);
}

bool GameEnums::SpendKeys(int amount) {
    return Spend("keysCount", amount);
}

bool GameEnums::SpendDiamonds(int amount) {
    return Spend("DiamondsCount", amount);
}

}  // namespace _0_Quarrion::Scripts

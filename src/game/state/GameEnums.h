#pragma once
// GameEnums: the game's ten persisted counters, each bound to one preferences key and its default.
// No state of its own: every read and every write is one store access, so nothing is cached and a
// value written elsewhere is seen at once. Reads go through ReadCounter, so a damaged value comes
// back clamped into what the counter can mean. The game changes a currency only by a delta: every
// reward goes through the Add operations, which saturate instead of wrapping round, and every price
// through the Spend operations, which take it only from a balance that holds it. The setters are
// for settings and for putting a counter to a known value (tests, the open-all button).

#include <string>

#include "game/state/StoredCounter.h"

namespace _0_Quarrion::Scripts {

class GameEnums {
public:
    // Unlocked-level counters: levels 1..counter of that set and difficulty are playable.
    static int ClassicEasyLevels() { return Get("classicEasyLevels", 1, CounterRange::Unlock); }
    static void ClassicEasyLevels(int value) { Set("classicEasyLevels", value); }
    static int ClassicMediumLevels() { return Get("classicMediumLevels", 1, CounterRange::Unlock); }
    static void ClassicMediumLevels(int value) { Set("classicMediumLevels", value); }
    static int ClassicHardLevels() { return Get("classicHardLevels", 1, CounterRange::Unlock); }
    static void ClassicHardLevels(int value) { Set("classicHardLevels", value); }
    static int SpecialEasyLevels() { return Get("specialEasyLevels", 1, CounterRange::Unlock); }
    static void SpecialEasyLevels(int value) { Set("specialEasyLevels", value); }
    static int SpecialMediumLevels() { return Get("specialMediumLevels", 1, CounterRange::Unlock); }
    static void SpecialMediumLevels(int value) { Set("specialMediumLevels", value); }
    static int SpecialHardLevels() { return Get("specialHardLevels", 1, CounterRange::Unlock); }
    static void SpecialHardLevels(int value) { Set("specialHardLevels", value); }

    // Currencies and the sound switch (1 on, 0 off).
    static int StarsCount() { return Get("starsCount", 0, CounterRange::Count); }
    static void StarsCount(int value) { Set("starsCount", value); }
    static int KeysCount() { return Get("keysCount", 0, CounterRange::Count); }
    static void KeysCount(int value) { Set("keysCount", value); }
    static int DiamondsCount() { return Get("DiamondsCount", 0, CounterRange::Count); }
    static void DiamondsCount(int value) { Set("DiamondsCount", value); }
    static int Sound() { return Get("GameSound", 1, CounterRange::Setting); }
    static void Sound(int value) { Set("GameSound", value); }

    // Rewards: add `amount`, stopping at the int limits, and return the stored balance.
    static int AddStars(int amount);
    static int AddKeys(int amount);
    static int AddDiamonds(int amount);
    // Prices: take `amount` from the stored balance if it holds that much; false changes nothing.
    static bool SpendStars(int amount);
    static bool SpendKeys(int amount);
    static bool SpendDiamonds(int amount);
    // A fresh set of keys: the key counter becomes `atLeast` if it holds fewer; returns the balance.
    static int RaiseKeys(int atLeast);

private:
    static int Get(const std::string& key, int defaultValue, CounterRange range);
    static void Set(const std::string& key, int value);
    static int Add(const std::string& key, int amount);
    static bool Spend(const std::string& key, int amount);
};

}  // namespace _0_Quarrion::Scripts

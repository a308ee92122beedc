/*
 * Checks the whole numbers the game keeps in the preferences: their keys and defaults, and the
 * adding and spending of the three currencies. Each row of a table pairs a stored key with small
 * functions that call GameEnums, so one test body runs for every key in the table. The tests also
 * read and write the installed store directly, going round GameEnums, to show that the values live
 * there and not in a cached copy. Every test has its own scoped store, and the checks on absent
 * keys depend on it starting without them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "game/state/GameEnums.h"
#include "platform/prefs/ScopedPrefs.h"

namespace {

using _0_Quarrion::Scripts::GameEnums;

// One stored number: its key, what a read gives while the key is absent, and its two accessors.
// Reading and writing are overloads of one name, so each lambda picks one by calling it with or
// without an argument.
struct Counter {
    const char* key;
    int absent;
    std::function<int()> get;
    std::function<void(int)> set;
};

void PrintTo(const Counter& c, std::ostream* os) {
    *os << c.key;
}

class GameEnumsTest : public ::testing::TestWithParam<Counter> {
protected:
    // GoogleTest builds the fixture anew for each row, so what one row writes is not there for the
    // next.
    engine::ScopedPrefs prefs_;
};

// The order matters: the default can only be seen before the first write, and the check that a
// read creates nothing has to come before the setter creates the key.
TEST_P(GameEnumsTest, ReadsItsKeyWithItsDefaultAndWritesThroughAtOnce) {
    const Counter& c = GetParam();
    EXPECT_EQ(c.get(), c.absent);
    EXPECT_FALSE(prefs_.Installed().HasKey(c.key)) << "a read creates nothing";
    c.set(-7);  // no bounds at this level
    // Looks into the store and not through the getter, because a getter such as KeysCount() would
    // bring the -7 up to 0 and hide what was written.
    EXPECT_EQ(prefs_.Installed().GetInt(c.key), -7);
    prefs_.Installed().SetInt(c.key, 42);  // another writer: seen at once, nothing cached
    EXPECT_EQ(c.get(), 42);
}

INSTANTIATE_TEST_SUITE_P(
    AllTen, GameEnumsTest,
    ::testing::Values(Counter{"classicEasyLevels", 1, [] { return GameEnums::ClassicEasyLevels(); },
                              [](int v) { GameEnums::ClassicEasyLevels(v); }},
                      Counter{"classicMediumLevels", 1, [] { return GameEnums::ClassicMediumLevels(); },
                              [](int v) { GameEnums::ClassicMediumLevels(v); }},
                      Counter{"classicHardLevels", 1, [] { return GameEnums::ClassicHardLevels(); },
                              [](int v) { GameEnums::ClassicHardLevels(v); }},
                      Counter{"specialEasyLevels", 1, [] { return GameEnums::SpecialEasyLevels(); },
                              [](int v) { GameEnums::SpecialEasyLevels(v); }},
                      Counter{"specialMediumLevels", 1, [] { return GameEnums::SpecialMediumLevels(); },
                              [](int v) { GameEnums::SpecialMediumLevels(v); }},
                      Counter{"specialHardLevels", 1, [] { return GameEnums::SpecialHardLevels(); },
                              [](int v) { GameEnums::SpecialHardLevels(v); }},
                      Counter{"starsCount", 0, [] { return GameEnums::StarsCount(); },
                              [](int v) { GameEnums::StarsCount(v); }},
                      Counter{"keysCount", 0, [] { return GameEnums::KeysCount(); },
                              [](int v) { GameEnums::KeysCount(v); }},
                      Counter{"DiamondsCount", 0, [] { return GameEnums::DiamondsCount(); },
                              [](int v) { GameEnums::DiamondsCount(v); }},
                      Counter{"GameSound", 1, [] { return GameEnums::Sound(); },
                              [](int v) { GameEnums::Sound(v); }}),
    [](const auto& info) { return std::string(info.param.key); });

// A currency's key with its two changes: add returns the new balance, and spend tells whether the
// price was taken.
struct Currency {
    const char* key;
    std::function<int(int)> add;
    std::function<bool(int)> spend;
};

void PrintTo(const Currency& c, std::ostream* os) {
    *os << c.key;
}

class CurrencyTest : public ::testing::TestWithParam<Currency> {
protected:
    // The fallback of -1 tells a missing key from a balance of 0, which the getters would both
    // show as 0.
    int Stored() { return prefs_.Installed().GetInt(GetParam().key, -1); }
    engine::ScopedPrefs prefs_;
};

// Follows one balance through 5, 3 and 0. A price is refused when it is above the balance or
// negative, and after a refusal the store is read again to show that it kept its value. A price
// equal to the balance is accepted, so 3 out of 3 leaves 0.
TEST_P(CurrencyTest, APriceIsTakenOnlyFromABalanceThatHoldsItAndARefusalChangesNothing) {
    const Currency& c = GetParam();
    EXPECT_FALSE(c.spend(1));
    EXPECT_FALSE(prefs_.Installed().HasKey(c.key)) << "nothing to spend writes nothing";
    EXPECT_EQ(c.add(5), 5);
    EXPECT_FALSE(c.spend(6));
    EXPECT_EQ(Stored(), 5) << "a price above the balance takes nothing";
    EXPECT_FALSE(c.spend(-2)) << "a negative price pays nobody";
    EXPECT_EQ(Stored(), 5);
    EXPECT_TRUE(c.spend(2));
    EXPECT_EQ(Stored(), 3);
    EXPECT_TRUE(c.spend(3));
    EXPECT_EQ(Stored(), 0) << "the whole balance can be spent";
    EXPECT_FALSE(c.spend(1));
    EXPECT_EQ(Stored(), 0);
}

// The balance is raised to 0 before the sum, so -40 and 3 make 3 and not -37. Adding has already
// mended it, so the damage is written again before the spend. A price of 0 is accepted, and even
// that leaves a mended 0 in the store.
TEST_P(CurrencyTest, ADamagedNegativeBalanceIsMendedBeforeItIsAddedToOrSpent) {
    const Currency& c = GetParam();
    prefs_.Installed().SetInt(c.key, -40);
    EXPECT_EQ(c.add(3), 3) << "a reward is not swallowed by a balance below 0";
    prefs_.Installed().SetInt(c.key, -40);
    EXPECT_TRUE(c.spend(0));
    EXPECT_EQ(Stored(), 0) << "a spend leaves no balance below 0";
}

INSTANTIATE_TEST_SUITE_P(
    Three, CurrencyTest,
    ::testing::Values(Currency{"starsCount", [](int n) { return GameEnums::AddStars(n); },
                               [](int n) { return GameEnums::SpendStars(n); }},
                      Currency{"keysCount", [](int n) { return GameEnums::AddKeys(n); },
                               [](int n) { return GameEnums::SpendKeys(n); }},
                      Currency{"DiamondsCount", [](int n) { return GameEnums::AddDiamonds(n); },
                               [](int n) { return GameEnums::SpendDiamonds(n); }}),
    [](const auto& info) { return std::string(info.param.key); });

// The stored keys do not share one style: "starsCount" begins with a small letter and
// "DiamondsCount" with a capital. Here the store holds only the opposite spellings, and both
// balances read 0. Changing the case of a key in the code would likewise make a player's saved
// balance read as its default.
TEST(GameEnumsKeys, DifferInCaseFromLookalikes) {
    engine::ScopedPrefs prefs;
    prefs.Installed().SetInt("diamondsCount", 500);
    prefs.Installed().SetInt("StarsCount", 9);
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);
    EXPECT_EQ(GameEnums::StarsCount(), 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "game/state/GameEnums.h"
#include "platform/prefs/ScopedPrefs.h"

namespace {

using _0_Quarrion::Scripts::GameEnums;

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
    engine::ScopedPrefs prefs_;
};

TEST_P(GameEnumsTest, ReadsItsKeyWithItsDefaultAndWritesThroughAtOnce) {
    const Counter& c = GetParam();
    EXPECT_EQ(c.get(), c.absent);
    EXPECT_FALSE(prefs_.Installed().HasKey(c.key)) << "a read creates nothing";
    c.set(-7);  // no bounds at this level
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

TEST(GameEnumsKeys, DifferInCaseFromLookalikes) {
    engine::ScopedPrefs prefs;
    prefs.Installed().SetInt("diamondsCount", 500);
    prefs.Installed().SetInt("StarsCount", 9);
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);
    EXPECT_EQ(GameEnums::StarsCount(), 0);
}

}  // namespace

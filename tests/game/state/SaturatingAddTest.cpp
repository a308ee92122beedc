/*
 * Checks the addition that stops at the limits of int, first on bare numbers and then through the
 * game's Add functions, which save the sum and return it. Overflow of a signed int is undefined in
 * C++, so a balance near the limit depends on this check being made before adding.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/state/GameEnums.h"
#include "game/state/SaturatingAdd.h"
#include "platform/prefs/ScopedPrefs.h"

namespace {

using _0_Quarrion::Scripts::GameEnums;
using _0_Quarrion::Scripts::SaturatingAdd;

struct Sum {
    int current;
    int amount;
    int expected;
};

TEST(SaturatingAdd, StopsAtTheEndsOfTheRangeInsteadOfWrapping) {
    // The rows stand on both sides of each limit: INT_MAX - 20 plus 20 just fits, and plus 21
    // stops at the same value. Adding INT_MAX to INT_MIN gives -1, as operands of opposite sign
    // cannot overflow.
    const Sum sums[] = {
        {0, 0, 0},
        {120, 50, 170},
        {-5, 3, -2},
        {INT_MAX - 20, 20, INT_MAX},
        {INT_MAX - 20, 21, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, 0, INT_MAX},
        {INT_MIN + 1, -1, INT_MIN},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MAX, -1},
    };
    for (const Sum& s : sums) {
        EXPECT_EQ(SaturatingAdd(s.current, s.amount), s.expected) << s.current << " + " << s.amount;
    }
}

TEST(SaturatingAdd, EachEarnedCounterKeepsItsLargestBalance) {
    engine::ScopedPrefs prefs;
    GameEnums::StarsCount(INT_MAX - 1);
    GameEnums::DiamondsCount(INT_MAX - 19);
    GameEnums::KeysCount(INT_MAX);
    EXPECT_EQ(GameEnums::AddStars(5), INT_MAX);
    EXPECT_EQ(GameEnums::AddDiamonds(20), INT_MAX);
    EXPECT_EQ(GameEnums::AddKeys(1), INT_MAX);
    EXPECT_EQ(prefs.Installed().GetInt("starsCount"), INT_MAX);
    EXPECT_EQ(prefs.Installed().GetInt("DiamondsCount"), INT_MAX);
    EXPECT_EQ(prefs.Installed().GetInt("keysCount"), INT_MAX);
    // Away from the limit it is plain addition, 7 + 3.
    GameEnums::StarsCount(7);
    EXPECT_EQ(GameEnums::AddStars(3), 10);
}

}  // namespace

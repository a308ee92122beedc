/*
 * Checks the seeded generator: equal seeds repeat, pinned values stay fixed, and draws keep to
 * their range. Int ranges leave out the upper end while float ranges include it. A generator's
 * state moves on with its draws, so the order and number of calls in a test are part of its
 * expected result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "platform/random/SeededRandom.h"

namespace engine {
namespace {

TEST(SeededRandom, SameSeedGivesTheSameSequence) {
    SeededRandom a(77);
    SeededRandom b(77);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "draw " << i;
        ASSERT_EQ(a.Range(-3.0f, 3.0f), b.Range(-3.0f, 3.0f)) << "draw " << i;
    }
}

TEST(SeededRandom, DifferentSeedsGiveDifferentSequences) {
    SeededRandom a(1);
    SeededRandom b(2);
    std::vector<int> fromA, fromB;
    for (int i = 0; i < 20; ++i) {
        fromA.push_back(a.Range(0, 1000000));
        fromB.push_back(b.Range(0, 1000000));
    }
    EXPECT_NE(fromA, fromB);
}

// Worked out independently of this code from the Mersenne Twister reference algorithm; if these
// change, recorded headless runs no longer replay the same on this platform.
TEST(SeededRandom, PinnedValuesForOneSeed) {
    // Each expected value depends on the draws before it, so new checks belong at the end.
    SeededRandom random(20261222);
    std::vector<int> digits;
    for (int i = 0; i < 5; ++i) digits.push_back(random.Range(0, 10));
    EXPECT_EQ(digits, (std::vector<int>{1, 4, 1, 7, 4}));
    EXPECT_EQ(random.Range(-50, 50), 22);
    EXPECT_EQ(random.Range(-50, 50), 36);
    EXPECT_EQ(random.Range(-50, 50), 21);
    EXPECT_EQ(random.Range(-1.0f, 1.0f), -0.25477027893066406f);
    EXPECT_EQ(random.Range(-1.0f, 1.0f), 0.6553202867507935f);
    EXPECT_EQ(random.Range(-1.0f, 1.0f), 0.8713039755821228f);
    EXPECT_EQ(random.Range(INT_MIN, INT_MAX), -727759780);
    EXPECT_EQ(random.Range(0.5f, 1.5f), 0.8788626194000244f);
}

// std::mt19937's first output for its default seed is 3499211612; the widest range shows it
// shifted down by 2^31.
TEST(SeededRandom, DefaultSeedIsTheStandardOne) {
    // The difference is 1351727964; 3499211612 does not fit an int, so the subtraction is done in
    // a wider type.
    EXPECT_EQ(SeededRandom().Range(INT_MIN, INT_MAX), 3499211612 - 2147483648);
}

// Many draws from one range all land inside it; `closed` admits the upper end too.
template <typename T>
void ExpectDrawsInside(T minimum, T maximum, bool closed) {
    SCOPED_TRACE(::testing::Message() << "Range(" << minimum << ", " << maximum << ")");
    SeededRandom random(9);
    for (int i = 0; i < 2000; ++i) {
        const T value = random.Range(minimum, maximum);
        ASSERT_GE(value, minimum);
        if (closed) {
            ASSERT_LE(value, maximum);
        } else {
            ASSERT_LT(value, maximum);
        }
    }
}

TEST(SeededRandom, IntsStayInsideTheHalfOpenRange) {
    // From INT_MIN to INT_MAX the span is 4294967295, which overflows int if the ends are
    // subtracted directly; {0, 1} leaves 0 as the only answer.
    const std::pair<int, int> ranges[] = {{0, 1},
                                          {0, 2},
                                          {-5, 5},
                                          {-100, -90},
                                          {7, 8},
                                          {INT_MIN, INT_MAX},
                                          {INT_MIN, INT_MIN + 3},
                                          {INT_MAX - 3, INT_MAX},
                                          {0, 1 << 30}};
    for (auto [minimum, maximum] : ranges) ExpectDrawsInside(minimum, maximum, false);
}

TEST(SeededRandom, EverySmallRangeValueTurnsUpEvenly) {
    SeededRandom random(3);
    std::vector<int> counts(6, 0);
    // 60000 draws over 6 values average 10000 each, with a standard deviation near 91, so a margin
    // of 400 is wide for an even spread; the fixed seed keeps the outcome the same from run to
    // run.
    for (int i = 0; i < 60000; ++i) ++counts[static_cast<size_t>(random.Range(0, 6))];
    for (int value = 0; value < 6; ++value) {
        EXPECT_NEAR(counts[static_cast<size_t>(value)], 10000, 400) << "value " << value;
    }
}

TEST(SeededRandom, FloatsStayInsideTheClosedRange) {
    // Ends where rounding or overflow could push a result out: 1.0000001f is the very next float
    // after 1.0f, and the span of the last range, 6.8e38, is more than a float can hold.
    const std::pair<float, float> ranges[] = {{0.0f, 1.0f},     {-1.0f, 1.0f},      {-360.0f, -359.999f},
                                              {1e-30f, 2e-30f}, {1.0f, 1.0000001f}, {-3.4e38f, 3.4e38f}};
    for (auto [minimum, maximum] : ranges) ExpectDrawsInside(minimum, maximum, true);
}

TEST(SeededRandom, DegenerateRangesGiveTheMinimumWithoutDrawing) {
    SeededRandom random(5);
    // Has the same seed and is not drawn from until the final comparison, which holds only if the
    // four degenerate calls used up nothing.
    SeededRandom untouched(5);

    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, -2), 9);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(3.0f, -3.0f), 3.0f);

    EXPECT_EQ(random.Range(0, 1000000), untouched.Range(0, 1000000));
}

}  // namespace
}  // namespace engine

/*
 * Checks the easing curves behind Evaluate, which maps a progress value t to an eased value. One
 * group of tests runs over a table of curves and asserts what they have in common: exact ends,
 * clamping, no jumps and bounded overshoot. The rest pins the shape of particular curves, with
 * reference values at sample points, the midpoint of the in-out family, and the peaks and dips of
 * the back, spring and bounce curves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

namespace engine {
namespace {

// The name does more than label failures: it becomes part of the test name, so it must be unique
// and made of letters, digits or underscores, and its "InOut" prefix selects curves for the
// midpoint test.
struct NamedEase {
    Ease ease;
    const char* name;
};

// Written out by hand, so a new curve is covered by the shared tests only once it is added here.
const std::vector<NamedEase> kAllEases = {
    {Ease::Linear, "Linear"},           {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},         {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},   {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},       {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},         {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},   {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"}, {Ease::Spring, "Spring"},
};

// GoogleTest finds this through the argument's namespace; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const NamedEase& e, std::ostream* os) {
    *os << e.name;
}

class EveryEase : public ::testing::TestWithParam<NamedEase> {};

// The ends are compared exactly, not within a tolerance. The plain in-expo formula gives 2^-10,
// about 0.001, at t = 0, so a curve's formula alone may not meet this.
TEST_P(EveryEase, StartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    Ease ease = GetParam().ease;
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 3.0f), 1.0f);
    // Comparisons with NaN are false, so an ordinary range check can let it through; here it must
    // count as the start.
    EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
}

// No jump at either end: the curve meets its end values smoothly.
TEST_P(EveryEase, IsContinuousAtBothEnds) {
    Ease ease = GetParam().ease;
    // The tolerance leaves room for curves that are steep at an end: out-circ has already reached
    // about 0.0014 at t = 1e-6.
    EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
}

TEST_P(EveryEase, StaysFiniteAndWithinItsOvershoot) {
    Ease ease = GetParam().ease;
    for (int i = 0; i <= 1000; ++i) {
        float value = Evaluate(ease, i / 1000.0f);
        ASSERT_TRUE(std::isfinite(value)) << "at t = " << i / 1000.0f;
        // Wide limits, since the back and elastic curves leave the range 0 to 1 on purpose.
        ASSERT_GT(value, -0.5f) << "at t = " << i / 1000.0f;
        ASSERT_LT(value, 1.5f) << "at t = " << i / 1000.0f;
    }
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::ValuesIn(kAllEases),
                         [](const ::testing::TestParamInfo<NamedEase>& info) {
                             return std::string(info.param.name);
                         });

struct Sample {
    Ease ease;
    float t;
    float expected;
};

// Reference values of the standard curves, worked out by hand from Penner's formulas.
TEST(Ease, MatchesTheStandardCurvesAtSamplePoints) {
    // Two of them traced: in-out-cubic at 0.75 is 1 - (2 - 1.5)^3 / 2 = 0.9375, and in-back at 0.5
    // is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975.
    const std::vector<Sample> samples = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Sample& s : samples) {
        EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 1e-5f)
            << "ease " << static_cast<int>(s.ease) << " at t = " << s.t;
    }
}

TEST(Ease, InOutCurvesPassTheMiddleAtOneHalf) {
    for (const NamedEase& e : kAllEases) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (std::string(e.name).rfind("InOut", 0) != 0) continue;
        EXPECT_NEAR(Evaluate(e.ease, 0.5f), 0.5f, 1e-5f) << e.name;
    }
}

// Finds the highest value by sampling in steps of 0.0001, so the result can fall slightly below
// the true peak. It starts from 0 and so never returns less.
float Peak(Ease ease) {
    float peak = 0.0f;
    for (int i = 0; i <= 10000; ++i) peak = std::max(peak, Evaluate(ease, i / 10000.0f));
    return peak;
}

TEST(Ease, OutBackOvershootsByAboutTenPercentThenSettles) {
    EXPECT_NEAR(Peak(Ease::OutBack), 1.1f, 0.001f);
    // The peak lies near t = 0.58; at 0.9 the curve is still coming down, at about 1.014.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.9f), 1.0f);
}

TEST(Ease, SpringOvershootsAndSettles) {
    // Only the overshoot is measured here; that the curve ends on exactly 1 is covered by the
    // shared end-value test.
    EXPECT_GT(Peak(Ease::Spring), 1.05f);
}

// Out-bounce touches 1 at each bounce and dips between them, each dip shallower than the last.
TEST(Ease, OutBounceTouchesOneAtEachBounceWithShrinkingDips) {
    // The curve is made of parabolas whose borders are multiples of 1 / 2.75, so the bounces touch
    // 1 at 1/d, 2/d and 2.5/d.
    constexpr float d = 2.75f;
    for (float touch : {1.0f / d, 2.0f / d, 2.5f / d})
        EXPECT_NEAR(Evaluate(Ease::OutBounce, touch), 1.0f, 1e-5f);
    // Each dip is lowest halfway between two touches, and its depth is a quarter of the one
    // before: 1/4, then 1/16, then 1/64.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.5f / d), 0.75f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.25f / d), 0.9375f, 1e-5f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 2.625f / d), 0.984375f, 1e-5f);
    // Unlike the back and spring curves, a bounce must not go above 1; the margin is for rounding.
    EXPECT_LE(Peak(Ease::OutBounce), 1.0f + 1e-5f);
    // The first fall is a plain accelerating curve: it rises without dipping.
    for (int i = 1; i <= 36; ++i) {
        // The first fall ends at 1/d, about 0.3636, so 0.36 is the last hundredth that still lies
        // on it.
        EXPECT_GT(Evaluate(Ease::OutBounce, i / 100.0f), Evaluate(Ease::OutBounce, (i - 1) / 100.0f));
    }
}

}  // namespace
}  // namespace engine

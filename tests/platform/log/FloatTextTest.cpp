/*
 * Checks that floats are written with as few digits as still read back to the same value: a third
 * needs eight, while 0.1f needs only one decimal.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/log/FloatText.h"

namespace engine {
namespace {

TEST(FloatText, WritesTheShortestTextThatReadsBackAsTheSameFloat) {
    const std::pair<float, std::string> cases[] = {
        {0.0f, "0"},
        {1.0f, "1"},
        {0.5f, "0.5"},
        {2.25f, "2.25"},
        {0.1f, "0.1"},
        {-1.5f, "-1.5"},
        {1.0f / 3, "0.33333334"},
        {16777216.0f, "16777216"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ShortestFloatText(value), text) << text;
}

}  // namespace
}  // namespace engine

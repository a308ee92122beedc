/*
 * Checks that bytes written as decimal digits decode to the same bytes, and that other text is
 * refused with the place and the reason.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codec/DecimalText.h"

namespace engine {
namespace {

// Every length of bytes comes back whole, through every size of last group; 7 bytes take 17
// digits, and the largest bytes fill their digits without overflowing them.
TEST(DecimalTextTest, EveryLengthComesBackWhole) {
    // Bytes go in groups of seven, so 0 to 22 reaches three full groups and every size of
    // remainder.
    for (size_t length = 0; length <= 22; ++length) {
        std::vector<uint8_t> bytes;
        // The values wrap past 255: the third is 2 * 37 + 200 = 274, stored as 18.
        for (size_t i = 0; i < length; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 200));
        for (auto fill : {std::vector<uint8_t>(length, 0), std::vector<uint8_t>(length, 255), bytes}) {
            const std::string text = EncodeDecimal(fill);
            EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
            std::string error;
            EXPECT_EQ(DecodeDecimal(text, error), fill) << length << " bytes: " << error;
        }
    }
    EXPECT_EQ(EncodeDecimal(std::vector<uint8_t>(7, 255)), "72057594037927935");
    EXPECT_EQ(EncodeDecimal(std::vector<uint8_t>{1}), "001");
}

TEST(DecimalTextTest, TextNoEncodingMakesIsRefusedWithTheReason) {
    // One byte takes 3 digits and two take 5, so 4 digits fit nothing. 72057594037927936 is 256 to
    // the power 7, one more than seven bytes can hold, and its group starts at character 18, after
    // a valid one.
    const std::pair<std::string, std::string> cases[] = {
        {"0012a4", "at character 5, 'a' is not a digit"},
        {"0012", "a length no encoding produces (4 digits)"},
        {"256", "the digits at character 1 are too large for 1 byte"},
        {"00000000000000001"
         "72057594037927936",
         "the digits at character 18 are too large for 7 bytes"},
    };
    for (const auto& [text, says] : cases) {
        std::string error;
        EXPECT_FALSE(DecodeDecimal(text, error)) << text;
        EXPECT_THAT(error, ::testing::HasSubstr(says)) << text;
    }
}

}  // namespace
}  // namespace engine

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/codec/QrCode.h"

namespace engine {
namespace {

// The finder pattern in a corner: a dark 7x7 ring, a light ring inside, a dark 3x3 centre.
bool FinderAt(const QrCode& code, int left, int top) {
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
            if (code.Dark(left + x, top + y) != (ring != 2)) return false;
        }
    }
    return true;
}

TEST(QrCodeTest, ATextBecomesASymbolWithItsThreeFinders) {
    std::string error;
    const std::optional<QrCode> code = EncodeQr("pixelbricks.html#level=AbC-_9", error);
    ASSERT_TRUE(code) << error;
    EXPECT_EQ(code->side, 25) << "30 bytes at the lowest correction fit version 2";
    EXPECT_TRUE(FinderAt(*code, 0, 0));
    EXPECT_TRUE(FinderAt(*code, code->side - 7, 0));
    EXPECT_TRUE(FinderAt(*code, 0, code->side - 7));
    EXPECT_FALSE(FinderAt(*code, code->side - 7, code->side - 7));
}

TEST(QrCodeTest, LongerTextsTakeBiggerSymbolsUntilNoneHoldsThem) {
    std::string error;
    const auto small = EncodeQr(std::string(100, 'a'), error);
    const auto large = EncodeQr(std::string(2000, 'a'), error);
    ASSERT_TRUE(small && large);
    EXPECT_LT(small->side, large->side);
    EXPECT_LE(large->side, 177);
    EXPECT_FALSE(EncodeQr(std::string(3000, 'a'), error));
    EXPECT_THAT(error, ::testing::HasSubstr("too long for a QR code (3000 characters)"));
}

// Digits go in the numeric mode, at 3 1/3 bits each: far more of them fit than of bytes, and a
// text of letters then digits (an address and its code) takes each part in its own mode.
TEST(QrCodeTest, DigitsTakeTheDenseNumericMode) {
    std::string error;
    const auto digits = EncodeQr(std::string(7000, '7'), error);
    ASSERT_TRUE(digits) << error;
    EXPECT_EQ(digits->side, 177);
    const auto bytes = EncodeQr(std::string(2000, 'a'), error);
    const auto address = EncodeQr("pixelbricks.html#level=" + std::string(4000, '3'), error);
    ASSERT_TRUE(bytes && address) << error;
    EXPECT_LT(address->side, bytes->side) << "4,000 digits after the address take less room than 2,000 bytes";
}

}  // namespace
}  // namespace engine

/*
 * Checks that a 50x50 picture survives the trip into a text code and back, and that unusable codes
 * are refused with a message naming the trouble. A code holds a version byte, four checksum bytes
 * and the deflated level bytes, written in digits now and in base64url letters in version 1. The
 * helpers build those bytes by hand, so a test can break one rule while the checksum still holds.
 * The later tests carry codes through addresses and QR pictures, where length sets the limit.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game/level/LevelCode.h"
#include "platform/codec/Base64Url.h"
#include "platform/codec/DecimalText.h"
#include "platform/codec/Deflate.h"

namespace _0_Quarrion::Scripts {
namespace {

using ::testing::HasSubstr;

constexpr engine::Color kWall{1, 0, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kSea = engine::Color::FromBytes(20, 90, 200, 255);
// Alpha 128 makes the round trip prove that partial transparency is kept, not just visible or
// empty.
constexpr engine::Color kGlass = engine::Color::FromBytes(200, 200, 255, 128);

// A 50x50 picture with no two neighbouring rows alike: colours, walls, see-through and empty cells.
engine::Picture Drawing() {
    engine::Picture picture(50, 50);
    for (int x = 0; x < 50; ++x) {
        for (int y = 0; y < 50; ++y) {
            // Skipped pixels keep the new picture's empty value; they are the drawing's empty
            // cells.
            if ((x + y) % 7 == 0) continue;
            // The first match wins: (5, 3) is kSea because 15 divides by 5, although its row would
            // make it kGlass.
            const engine::Color c = y > 40 ? kWall : (x * y) % 5 == 0 ? kSea : y % 3 == 0 ? kGlass : kRed;
            picture.SetPixel(x, y, c);
        }
    }
    // The loop left (3, 4) empty, as 3 + 4 is 7. Now it holds a fifth colour used by this one
    // pixel, which a code must not lose.
    picture.SetPixel(3, 4, engine::Color::FromBytes(1, 2, 3));
    return picture;
}

std::string ErrorOf(std::string_view code) {
    try {
        // Another exception type is not caught here and fails the test, so a refusal has to be a
        // LevelCodeError.
        LevelCode::Decode(code);
    } catch (const LevelCodeError& e) {
        return e.what();
    }
    return "no error";
}

// A code made by hand around `level` bytes with a checksum that holds, as a forger would: in
// digits, or in base64url letters as the first version wrote codes.
std::string Forged(const std::vector<uint8_t>& level, uint8_t version = LevelCode::kVersion,
                   bool letters = false) {
    // The checksum covers the version byte and the level bytes before packing, so changing the
    // version alone breaks it too.
    std::vector<uint8_t> checked{version};
    checked.insert(checked.end(), level.begin(), level.end());
    const uint32_t crc = engine::Crc32(checked);
    // The checksum goes in highest byte first: 0x12345678 becomes 12 34 56 78.
    std::vector<uint8_t> bytes{version, static_cast<uint8_t>(crc >> 24), static_cast<uint8_t>(crc >> 16),
                               static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
    const std::vector<uint8_t> packed = engine::Deflate(level);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return letters ? engine::EncodeBase64Url(bytes) : engine::EncodeDecimal(bytes);
}

// Drawing()'s code as the first version of the game wrote it, in base64url letters.
constexpr const char* kFirstVersionDrawing =
    "AS_ujqZ42uWU0Q3DIAxEL8bZoJNknE7T8bKVCxZS1UapePmokMqHLTsHwefD27aGIm73PfY9HiHFYiW05CIOb1n-ds"
    "sv2DWT5Rp3pahU01xd1lwLlTlT5t4h7q5m3NRMjTxDZa65I-T71-MBpz8_ux-uW-D2HTJCzgeEHN8hmF1at9HmCTYv"
    "IaR5nSvR8rncUfPU1c7Lh-yOvrwXBMv9ArtzToZLz5xqd8rJwOWOmpeQOScDl7v7CtmdczJguT8BR2UiCQ";

// Level bytes of a 50x50 level with one red colour, every pixel `index`.
std::vector<uint8_t> OneColourLevel(uint8_t index, int width = 50, int height = 50) {
    // Width, height, number of colours, then four bytes for the one colour, 2507 bytes in all at
    // 50x50. Pixel index 0 means empty and colours count from 1, so here index 2 names a colour
    // that does not exist.
    std::vector<uint8_t> level{static_cast<uint8_t>(width), static_cast<uint8_t>(height), 1, 255, 0, 0, 255};
    level.insert(level.end(), static_cast<size_t>(width) * height, index);
    return level;
}

TEST(LevelCodeTest, CodeGivesBackTheSamePixels) {
    const engine::Picture drawing = Drawing();
    const std::string code = LevelCode::Encode(drawing);
    EXPECT_EQ(LevelCode::Decode(code), drawing);
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos)
        << "digits, for a QR code's numeric mode";
    EXPECT_LT(code.size(), 1200u) << "a code is short enough for a link";
    // Blanks and line ends around a pasted code are ignored.
    EXPECT_EQ(LevelCode::Decode("  " + code + "\n"), drawing);
}

TEST(LevelCodeTest, InvisiblePixelsOfAnyColourAreNoBrick) {
    engine::Picture picture = Drawing();
    // The hidden colour is dropped in encoding, so the pixel comes back as plain (0, 0, 0, 0) and
    // the two pictures are not equal as wholes.
    picture.SetPixel(0, 0, engine::Color::FromBytes(90, 10, 10, 0));
    const engine::Picture back = LevelCode::Decode(LevelCode::Encode(picture));
    EXPECT_EQ(back.GetPixel(0, 0), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(back.GetPixel(1, 0), picture.GetPixel(1, 0));
}

TEST(LevelCodeTest, EncodingRefusesPicturesNoCodeCanHold) {
    EXPECT_THROW(LevelCode::Encode(engine::Picture(40, 50)), LevelCodeError);
    engine::Picture rainbow(50, 50);
    // 256 shades of red fill five rows and six pixels; the last, i = 255, lands on (5, 5). Pixel
    // indices are single bytes and 0 is taken by empty, which leaves room for 255 colours.
    for (int i = 0; i < 256; ++i) rainbow.SetPixel(i % 50, i / 50, engine::Color::FromBytes(i, 0, 0));
    EXPECT_THROW(LevelCode::Encode(rainbow), LevelCodeError);
    rainbow.SetPixel(5, 5, engine::Color::FromBytes(0, 0, 0));  // now 255 colours
    EXPECT_EQ(LevelCode::Decode(LevelCode::Encode(rainbow)), rainbow);
}

TEST(LevelCodeTest, CodesOfTheFirstVersionStillOpen) {
    EXPECT_EQ(LevelCode::Decode(kFirstVersionDrawing), Drawing());
    EXPECT_EQ(LevelCode::Decode(
                  LevelCode::FromAddress(std::string("pixelbricks.html#level=") + kFirstVersionDrawing)),
              Drawing());
    EXPECT_EQ(ErrorOf(Forged(OneColourLevel(1), 1, true)), "no error");
}

// Any one character changed anywhere in a code is caught, by the checksum or before it: a digit
// for another in this version's codes, a letter for another in the first version's.
TEST(LevelCodeTest, EveryMistypedCharacterIsRefused) {
    const std::string code = LevelCode::Encode(Drawing());
    for (size_t at = 0; at < code.size(); ++at) {
        std::string damaged = code;
        // The replacement always differs from what stood there, so no round tests an undamaged
        // code.
        damaged[at] = damaged[at] == '0' ? '1' : '0';
        EXPECT_THAT(ErrorOf(damaged), HasSubstr("level code: ")) << "digit " << at;
    }
    const std::string first = kFirstVersionDrawing;
    for (size_t at = 0; at < first.size(); ++at) {
        std::string damaged = first;
        damaged[at] = damaged[at] == 'A' ? 'B' : 'A';
        const std::string error = ErrorOf(damaged);
        // The last character may carry only padding bits, which no decoder reads.
        if (at + 1 == first.size() && error == "no error") continue;
        EXPECT_THAT(error, HasSubstr("level code: ")) << "character " << at;
    }
}

TEST(LevelCodeTest, DamagedCodesSayWhatIsWrong) {
    const std::string code = LevelCode::Encode(Drawing());
    struct Case {
        std::string code;
        std::string says;
    };
    const std::string first = kFirstVersionDrawing;
    // Digits come in groups of 17 for 7 bytes, and the cuts follow from that. Thirteen digits give
    // 5 bytes, a header with no level; 38 leave 4 digits over, which no byte count yields; 17
    // nines exceed the largest 7-byte number, about 7.2e16. In letters, 4 characters give 3 bytes:
    // six hold 4 bytes, less than a header, and one left over cannot fill a byte. "Ag" and "Aw"
    // set the version byte to 2 and 3; that byte is judged before the checksum, which no longer
    // fits.
    const Case cases[] = {
        {"", "the code is empty"},
        {code.substr(0, code.size() / 34 * 17), "damaged"},
        {code.substr(0, 13), "cut short"},
        {code.substr(0, 20) + "%" + code.substr(21), "at character 21, '%' is not a base64url character"},
        {code.substr(0, 34) + "1234", "a length no encoding produces (38 digits)"},
        {code.substr(0, 17) + "99999999999999999" + code.substr(34),
         "the digits at character 18 are too large for 7 bytes"},
        {code + "00000000000000000", "damaged (its level does not unpack)"},
        {first.substr(0, first.size() / 8 * 4), "damaged"},
        {first.substr(0, 6), "cut short"},
        {first.substr(0, first.size() / 4 * 4 - 3), "a length no encoding produces"},
        {first + "AAAA", "damaged (its level does not unpack)"},
        {"Ag" + first.substr(2), "a version 2 code is not written in letters"},
        {"Aw" + first.substr(2), "version 3, this game reads versions 1 to 2"},
    };
    for (const Case& c : cases) EXPECT_THAT(ErrorOf(c.code), HasSubstr(c.says)) << c.code.substr(0, 30);
}

TEST(LevelCodeTest, ForgedCodesWithAGoodChecksumAreRefused) {
    ASSERT_EQ(ErrorOf(Forged(OneColourLevel(1))), "no error") << "the forger's tool makes real codes";
    std::vector<uint8_t> tooLong = OneColourLevel(1);
    tooLong.push_back(1);
    std::vector<uint8_t> bomb = OneColourLevel(1);
    // A long run of one value packs very small. One extra byte still unpacks and fails on length,
    // while ten million are refused during unpacking.
    bomb.insert(bomb.end(), 10'000'000, 1);
    struct Case {
        std::vector<uint8_t> level;
        std::string says;
    };
    const Case cases[] = {
        {OneColourLevel(2), "pixel (0, 0) names colour 2 of 1"},
        {OneColourLevel(1, 40, 50), "the level is 40x50, not 50x50"},
        {tooLong, "the wrong length"},
        {{50, 50}, "cut short"},
        {bomb, "does not unpack"},
    };
    for (const Case& c : cases) EXPECT_THAT(ErrorOf(Forged(c.level)), HasSubstr(c.says)) << c.says;
    EXPECT_THAT(ErrorOf(Forged(OneColourLevel(1), 0)), HasSubstr("version 0"));
    EXPECT_THAT(ErrorOf(Forged(OneColourLevel(1), 3)),
                HasSubstr("version 3, this game reads versions 1 to 2"));
    EXPECT_THAT(ErrorOf(Forged(OneColourLevel(1), 1)),
                HasSubstr("a version 1 code is not written in digits"));
}

TEST(LevelCodeTest, AnAddressBecomesAQrPictureWithAQuietZone) {
    const engine::Picture qr = LevelCode::QrPicture("pixelbricks.html#level=" + LevelCode::Encode(Drawing()));
    ASSERT_EQ(qr.Width(), qr.Height());
    // 57 pixels less 8 of quiet zone are 49 modules, which is a version 8 symbol.
    EXPECT_GT(qr.Width(), 57) << "a level's address needs more than the smallest symbols";
    const engine::Color white{1, 1, 1, 1};
    const engine::Color black{0, 0, 0, 1};
    // Each module is one pixel and rows count from the bottom, so the top-left finder begins at x
    // 4, y Height() - 5.
    for (int i = 0; i < qr.Width(); ++i) EXPECT_EQ(qr.GetPixel(i, 0), white) << "the quiet zone at " << i;
    // The finder in the top-left corner starts after four modules of quiet zone.
    EXPECT_EQ(qr.GetPixel(4, qr.Height() - 5), black);
    EXPECT_EQ(qr.GetPixel(3, qr.Height() - 5), white);
    EXPECT_THROW(LevelCode::QrPicture(std::string(4000, 'a')), LevelCodeError);
}

// The level bytes of a picture of noise: each pixel one of `colours` random colours or empty.
std::vector<uint8_t> NoiseLevel(int colours, unsigned seed) {
    // A seed repeats the same noise with one standard library; another may spread the pixel values
    // differently, as the distribution's method is not fixed by the standard.
    std::mt19937 random(seed);
    std::vector<uint8_t> level{50, 50, static_cast<uint8_t>(colours)};
    for (int c = 0; c < colours; ++c) {
        for (int channel = 0; channel < 3; ++channel) level.push_back(static_cast<uint8_t>(random() % 256));
        level.push_back(255);
    }
    // Both ends are included: with 32 colours there are 33 values, 0 being empty.
    std::uniform_int_distribution<int> pixel(0, colours);
    for (int i = 0; i < 50 * 50; ++i) level.push_back(static_cast<uint8_t>(pixel(random)));
    return level;
}

// An import gives at most 32 colours; noise in all of them, with empty cells among them, is the
// hardest picture to pack. Its address fits a QR code, where the same level in the first
// version's letters needs a symbol 20 modules wider.
TEST(LevelCodeTest, TheNoisiestImportedLevelsAddressFitsAQrCode) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const engine::Picture noise = LevelCode::Decode(Forged(NoiseLevel(32, seed)));
        const std::string address = "pixelbricks.html#level=" + LevelCode::Encode(noise);
        // Four modules of quiet zone on either side are not part of the symbol.
        const int modules = LevelCode::QrPicture(address).Width() - 8;
        const int firstVersion =
            LevelCode::QrPicture("pixelbricks.html#level=" + Forged(NoiseLevel(32, seed), 1, true)).Width() -
            8;
        std::printf(
            "noise in 32 colours (seed %u): an address of %zu characters, a QR code of %d modules (version "
            "%d); "
            "in the first version's letters %d modules (version %d)\n",
            seed, address.size(), modules, (modules - 17) / 4, firstVersion, (firstVersion - 17) / 4);
        // A symbol of version v is 17 + 4v modules wide, so version 33 gives 149. The 20 modules
        // below are five versions.
        EXPECT_LE(modules, 149) << "version 33 at most";
        EXPECT_LE(modules + 20, firstVersion);
    }
}

TEST(LevelCodeTest, ALevelInTooManyColoursForAQrCodeIsSaid) {
    // With 256 equally likely indices packing saves almost nothing. About 2500 pixel bytes and 765
    // random colour bytes become some 7900 digits, past the 7089 that the largest QR code holds.
    const engine::Picture noise = LevelCode::Decode(Forged(NoiseLevel(255, 7)));
    const std::string address = "pixelbricks.html#level=" + LevelCode::Encode(noise);
    try {
        LevelCode::QrPicture(address);
        // Reaching this line means nothing was thrown, which would otherwise pass unnoticed.
        ADD_FAILURE() << "an address of " << address.size() << " characters made a QR code";
    } catch (const LevelCodeError& e) {
        EXPECT_THAT(e.what(), HasSubstr("too long for a QR code"));
    }
    EXPECT_EQ(LevelCode::Decode(LevelCode::FromAddress(address)), noise) << "its link still holds it";
}

TEST(LevelCodeTest, CodeComesOutOfASharedAddress) {
    // The code runs from after "#level=" to the next '&' or the end; text without that mark is
    // returned whole. Nothing is decoded here, so these short samples need not be real codes.
    EXPECT_EQ(LevelCode::FromAddress("https://example.org/pixelbricks.html#level=AbC-_9"), "AbC-_9");
    EXPECT_EQ(LevelCode::FromAddress("pixelbricks.html?arg=x#level=AbC&x=1"), "AbC");
    EXPECT_EQ(LevelCode::FromAddress("AbC-_9"), "AbC-_9");
}

}  // namespace
}  // namespace _0_Quarrion::Scripts

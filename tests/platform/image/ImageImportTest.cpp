/*
 * Paints small pictures in memory, saves them to a temporary folder, imports them and checks the
 * resulting level picture. The helpers carry the pixels through SDL surfaces into PNG, JPEG or BMP
 * files, then read the result back as byte colours and counts of opaque pixels. The tests cover
 * taking out the background, cropping and scaling the subject to 50 by 50, the limit on colours,
 * and the reason given for a refused file. The resampling functions are tested directly at the
 * end.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/image/ImageImport.h"
#include "platform/image/Resample.h"
#include "platform/prefs/TempFolder.h"
#include "platform/random/Random.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

constexpr std::array<uint8_t, 4> kWhite{255, 255, 255, 255};
constexpr std::array<uint8_t, 4> kRed{220, 30, 30, 255};
constexpr std::array<uint8_t, 4> kBlue{20, 40, 200, 255};

RgbaImage Flat(int w, int h, std::array<uint8_t, 4> colour) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::copy(colour.begin(), colour.end(), image.At(x, y));
    return image;
}

// Does no clipping of its own, so the rectangle must lie inside the image. The far edges are left
// out: {30, 30, 40, 20} paints columns 30 to 69 and rows 30 to 49.
void Fill(RgbaImage& image, PixelRect rect, std::array<uint8_t, 4> colour) {
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x)
            std::copy(colour.begin(), colour.end(), image.At(x, y));
}

// A camera's noise: every channel moved by up to `amount` either way, seeded.
void AddNoise(RgbaImage& image, int amount) {
    // A fixed seed gives the same noise on each run, so the counts tested later do not vary.
    Random::Seed(7);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // The fourth byte of a pixel is its alpha, left alone so that the noise makes nothing
        // see-through.
        if (i % 4 == 3) continue;
        // Clamped before the cast, because 255 + 12 would otherwise wrap round to 11 and turn a
        // bright pixel dark.
        image.pixels[i] =
            static_cast<uint8_t>(std::clamp(image.pixels[i] + Random::Range(-amount, amount + 1), 0, 255));
    }
}

// The surface borrows the image's pixels and copies nothing, so the image must outlive it; freeing
// the surface leaves the pixels alone. RGBA32 means the bytes lie in the order red, green, blue,
// alpha on any machine, as in the image.
SDL_Surface* SurfaceOf(RgbaImage& image) {
    return SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

// Adding a half rounds to the nearest byte. Plain truncation could turn a channel stored as 200 /
// 255 into 199.
std::array<uint8_t, 4> BytesOf(Color c) {
    return {static_cast<uint8_t>(c.r * 255 + 0.5f), static_cast<uint8_t>(c.g * 255 + 0.5f),
            static_cast<uint8_t>(c.b * 255 + 0.5f), static_cast<uint8_t>(c.a * 255 + 0.5f)};
}

// Fully transparent pixels are left out, so the removed background does not count towards the
// colour limit.
std::set<std::array<uint8_t, 4>> ColoursOf(const Picture& picture) {
    std::set<std::array<uint8_t, 4>> colours;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.GetPixel(x, y).a > 0) colours.insert(BytesOf(picture.GetPixel(x, y)));
        }
    }
    return colours;
}

// Any alpha above zero counts as opaque here, even a faint one.
int OpaqueCount(const Picture& picture) {
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) count += picture.GetPixel(x, y).a > 0;
    return count;
}

// Compares each channel by itself, alpha included. The bytes are subtracted as int, so a negative
// difference does not wrap; with the default tolerance an expected 200 accepts 188 to 212.
bool Near(Color c, std::array<uint8_t, 4> expected, int tolerance = 12) {
    const std::array<uint8_t, 4> got = BytesOf(c);
    for (int i = 0; i < 4; ++i) {
        if (std::abs(got[i] - expected[i]) > tolerance) return false;
    }
    return true;
}

class ImageImportTest : public ::testing::Test {
protected:
    // Takes a copy because the surface needs pixels it may write to, while callers also pass
    // temporaries.
    std::filesystem::path SavePng(RgbaImage image, const std::string& name) {
        SDL_Surface* surface = SurfaceOf(image);
        IMG_SavePNG(surface, (folder_ / name).c_str());
        SDL_FreeSurface(surface);
        return folder_ / name;
    }

    // A successful import gives "no error", which then fails the caller's text check. Exceptions
    // of another type pass through and fail the test themselves.
    std::string ErrorOf(const std::filesystem::path& file) {
        try {
            ImportPicture(file);
        } catch (const ImageImportError& e) {
            return e.what();
        }
        return "no error";
    }

    testing::TempFolder folder_;
};

// A red card on a white table: the table goes, the card is cropped and fills the level's width.
TEST_F(ImageImportTest, AFlatBackgroundIsTakenOutAndTheSubjectFillsTheSquare) {
    RgbaImage photo = Flat(120, 80, kWhite);
    Fill(photo, {30, 30, 40, 20}, kRed);
    const Picture level = ImportPicture(SavePng(photo, "card.png"));
    ASSERT_EQ(level.Width(), 50);
    ASSERT_EQ(level.Height(), 50);
    // The 40 by 20 card is scaled by 50 / 40 to 50 by 25. The other 25 rows are shared between
    // above and below, so row 25 is card while rows 0 and 49 are clear.
    EXPECT_EQ(OpaqueCount(level), 50 * 25);
    for (int x = 0; x < 50; ++x) {
        EXPECT_TRUE(Near(level.GetPixel(x, 25), kRed)) << x;  // the middle row is card
        EXPECT_EQ(level.GetPixel(x, 49).a, 0.0f) << x;        // the top row is table, taken out
        EXPECT_EQ(level.GetPixel(x, 0).a, 0.0f) << x;         // and so is the bottom row
    }
}

TEST_F(ImageImportTest, ANoisyPlainBackdropIsTakenOutAsWellWithItsSpecks) {
    RgbaImage photo = Flat(300, 300, {200, 210, 190, 255});
    Fill(photo, {100, 60, 100, 180}, kBlue);
    // Dust on the table, far from the card: it must not count as the subject's reach.
    Fill(photo, {8, 8, 3, 3}, {0, 0, 0, 255});
    Fill(photo, {285, 280, 4, 4}, {0, 0, 0, 255});
    // With the noise and the JPEG compression the backdrop is no longer one exact colour, so the
    // importer has to accept near matches to take it out.
    AddNoise(photo, 12);
    SDL_Surface* surface = SurfaceOf(photo);
    IMG_SaveJPG(surface, (folder_ / "photo.jpg").c_str(), 85);
    SDL_FreeSurface(surface);

    const Picture level = ImportPicture(folder_ / "photo.jpg");
    const int opaque = OpaqueCount(level);
    // The 100 by 180 card scaled to 50 rows is about 28 wide, some 1400 pixels, and the bounds
    // leave room for ragged edges. Were the specks part of the subject, the crop would be about
    // 281 wide and the card only some 18 by 32, well under the lower bound.
    EXPECT_GT(opaque, 50 * 25) << "the subject stays";
    EXPECT_LT(opaque, 50 * 32) << "the backdrop goes: the subject is 5:9, so 28 of 50 columns";
    EXPECT_TRUE(Near(level.GetPixel(25, 25), kBlue, 24));
    EXPECT_EQ(level.GetPixel(0, 25).a, 0.0f);
    EXPECT_LE(ColoursOf(level).size(), 32u);
}

TEST_F(ImageImportTest, ABusyPictureIsKeptWholeInAtMostThirtyTwoColours) {
    // Colour changes along the whole border, so there is no plain background to remove. The
    // largest values, 63 * 4 and 126 * 2, are both 252 and fit in a byte.
    RgbaImage gradient(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = gradient.At(x, y);
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = static_cast<uint8_t>((x + y) * 2);
            p[3] = 255;
        }
    }
    const Picture level = ImportPicture(SavePng(gradient, "gradient.png"));
    EXPECT_EQ(OpaqueCount(level), 2500);
    const size_t colours = ColoursOf(level).size();
    EXPECT_LE(colours, 32u);
    EXPECT_GT(colours, 16u) << "the quantizer spends the colours it may";

    // Four colours for a smooth ramp: without dithering each is one band, so a row changes colour
    // only where it crosses from one band to the next.
    ImportOptions few;
    few.maxColours = 4;
    const Picture banded = ImportPicture(folder_ / "gradient.png", few);
    EXPECT_LE(ColoursOf(banded).size(), 4u);
    int changes = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 1; x < 50; ++x)
            changes += BytesOf(banded.GetPixel(x, y)) != BytesOf(banded.GetPixel(x - 1, y));
    // Allows four changes a row on average, where four bands in order need three. Dithering would
    // switch colours far more often among a row's 49 neighbouring pairs.
    EXPECT_LE(changes, 50 * 4);
}

TEST_F(ImageImportTest, AColourThatMeansSomethingElseIsNeverProduced) {
    RgbaImage drawing = Flat(40, 40, kWhite);
    Fill(drawing, {10, 10, 20, 20}, {255, 0, 255, 255});
    ImportOptions options;
    // This is exactly the subject's own colour. All 2500 pixels must still be opaque, so the
    // importer has to shift the colour and may not drop the pixels.
    options.avoid = std::array<uint8_t, 3>{255, 0, 255};
    const Picture level = ImportPicture(SavePng(drawing, "magenta.png"), options);
    EXPECT_EQ(OpaqueCount(level), 2500);
    for (const auto& c : ColoursOf(level)) EXPECT_FALSE(c[0] == 255 && c[1] == 0 && c[2] == 255);
}

TEST_F(ImageImportTest, SeeThroughSurroundsAreTheBackgroundAndBmpIsRead) {
    RgbaImage sprite(16, 16);
    Fill(sprite, {4, 0, 8, 16}, kRed);
    const Picture fromPng = ImportPicture(SavePng(sprite, "sprite.png"));
    // The 8 by 16 shape already spans the full height, so it becomes 25 by 50.
    EXPECT_EQ(OpaqueCount(fromPng), 25 * 50);

    RgbaImage opaque = Flat(16, 16, kWhite);
    Fill(opaque, {4, 4, 8, 8}, kBlue);
    SDL_Surface* surface = SurfaceOf(opaque);
    SDL_SaveBMP(surface, (folder_ / "drawing.bmp").c_str());
    SDL_FreeSurface(surface);
    const Picture fromBmp = ImportPicture(folder_ / "drawing.bmp");
    EXPECT_EQ(OpaqueCount(fromBmp), 2500);
    // No tolerance: BMP loses nothing, and one flat colour must come through scaling and colour
    // reduction unchanged.
    EXPECT_TRUE(Near(fromBmp.GetPixel(10, 10), kBlue, 0));
}

TEST_F(ImageImportTest, UnusablePicturesAreRefusedWithTheReason) {
    std::ofstream(folder_ / "notes.png") << "this is text";
    SavePng(Flat(30, 20, kBlue), "plain.png");
    // A PNG header declaring 8000x6000 pixels, with nothing behind it.
    std::ofstream huge(folder_ / "huge.png", std::ios::binary);
    // The length is given because the header holds zero bytes, which would end a C string early.
    // At 48 megapixels the declared size alone must be enough to refuse the file.
    huge.write("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x1f\x40\0\0\x17\x70\x08\x06\0\0\0", 29);
    huge.close();
    // A valid small picture stretched to one byte over the limit, so that its size is the reason
    // for refusal. That byte disappears in rounding, which is why the message names 50 MB twice.
    std::filesystem::resize_file(SavePng(Flat(8, 8, kRed), "heavy.png"), (50u << 20) + 1);
    // A GIF of one pixel: read, but one colour is all backdrop.
    std::ofstream(folder_ / "dot.gif", std::ios::binary)
        .write("GIF89a\1\0\1\0\x80\0\0\xff\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 35);

    const std::pair<const char*, const char*> cases[] = {
        {"missing.png", "missing.png: no such picture file"},
        {"notes.png", "notes.png: not a PNG, JPEG, BMP or GIF picture"},
        {"huge.png", "the picture is 8000x6000, more than the 40 megapixels a picture may have"},
        {"heavy.png", "the file is 50 MB, more than the 50 MB a picture may be"},
        {"plain.png", "plain.png: nothing in the picture stands out from its background"},
        {"dot.gif", "dot.gif: nothing in the picture stands out"},
    };
    for (const auto& [file, says] : cases) EXPECT_THAT(ErrorOf(folder_ / file), HasSubstr(says)) << file;
}

TEST(ImageResampleTest, ShrinkingAveragesAndEnlargingKeepsPixelsSquare) {
    RgbaImage checks(4, 2);
    Fill(checks, {0, 0, 2, 2}, kWhite);
    Fill(checks, {2, 0, 2, 2}, {0, 0, 0, 255});
    const RgbaImage half = Resample(checks, {0, 0, 4, 2}, 1, 1);
    // Four white and four black pixels average 127.5, rounded up to 128.
    EXPECT_EQ(half.At(0, 0)[0], 128);
    const RgbaImage big = Resample(checks, {0, 0, 4, 2}, 8, 4);
    // Doubling turns the two white columns into columns 0 to 3, so 3 is still pure white and 4
    // already pure black, with no blend between them.
    EXPECT_EQ(big.At(3, 3)[0], 255);
    EXPECT_EQ(big.At(4, 0)[0], 0);
    EXPECT_EQ(ShrinkToFit(Flat(1000, 250, kRed), 100).width, 100);
    EXPECT_EQ(ShrinkToFit(Flat(1000, 250, kRed), 100).height, 25);
}

}  // namespace
}  // namespace engine

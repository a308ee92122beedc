// Bricks a few pixels across: the shaded brick art cannot show at that size, so below the authored
// size each brick is a solid block of its tint on whole pixels, and a grid of them is one even field;
// a brick given a small pattern shows that pattern's shades instead, still on whole pixels.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/HeadlessFrame.h"
#include "platform/render/SpriteAtlas.h"

namespace engine {
namespace {

class SolidSmallSpriteTest : public testing::HeadlessFrame {
protected:
    // A 6x6 grid of shaded bricks, 4 pixels each, starting a third of a pixel off the pixel grid.
    void Grid(float solidBelowPixels, const std::vector<std::string>& smallPattern = {}) {
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                SpriteRenderer& brick = Quad({0.0033f + x * 0.04f, 0.0033f + y * 0.04f}, {0.04f, 0.04f},
                                             {0.9f, 0.6f, 0.3f, 1}, 0, true);
                brick.sprite = SpriteAtlas::Get("brick_0");
                brick.solidBelowPixels = solidBelowPixels;
                brick.smallPattern = smallPattern;
            }
        }
    }
    // The distinct colours inside the grid, its outer bricks' edges left out.
    std::set<std::tuple<int, int, int>> Colours() {
        Picture shot = Frame();
        std::set<std::tuple<int, int, int>> seen;
        for (int y = 482; y < 498; ++y) {
            for (int x = 272; x < 288; ++x) {
                Color c = shot.GetPixel(x, y);
                seen.insert({int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)});
            }
        }
        return seen;
    }

    testing::ScopedAssetRoot assets;
};

TEST_F(SolidSmallSpriteTest, BelowTheAuthoredSizeEveryBrickIsOneSolidColourWithNoSeams) {
    Grid(12);
    const auto seen = Colours();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(*seen.begin(), std::make_tuple(230, 153, 77));
}

TEST_F(SolidSmallSpriteTest, ASmallPatternShadesItsCellsByNinthsOnWholePixels) {
    Grid(12, {"9999", "9999", "4444", "4444"});
    EXPECT_EQ(Colours(), (std::set<std::tuple<int, int, int>>{{230, 153, 77}, {102, 68, 34}}))
        << "the colour itself and four ninths of it, nothing blended between";
}

TEST_F(SolidSmallSpriteTest, DotsInASmallPatternDrawNothing) {
    Grid(12, {"..", ".."});
    EXPECT_EQ(Colours(), (std::set<std::tuple<int, int, int>>{{0, 0, 255}})) << "the background only";
}

TEST_F(SolidSmallSpriteTest, WithoutTheSettingTheShadedArtShowsAsStripes) {
    Grid(0);
    EXPECT_GT(Colours().size(), 1u);
}

TEST_F(SolidSmallSpriteTest, AtOrAboveTheAuthoredSizeTheArtIsDrawn) {
    Grid(4);
    EXPECT_GT(Colours().size(), 1u);
}

}  // namespace
}  // namespace engine

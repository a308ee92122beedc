#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/render/HeadlessFrame.h"
#include "platform/render/ScaledCopies.h"

namespace engine {
namespace {

using testing::ColorNear;
using testing::kBackground;

// An 8x8 picture in four opaque quarters: red top-left, green top-right, blue bottom-left, white
// bottom-right, so a scaled, turned or misplaced copy shows.
std::shared_ptr<Texture> Quarters() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool right = x >= 4, bottom = y >= 4;
            const uint8_t r = !right || bottom ? 255 : 0;
            const uint8_t g = right && !bottom ? 255 : (right && bottom ? 255 : 0);
            const uint8_t b = bottom ? 255 : 0;
            rgba.insert(rgba.end(), {r, g, b, 255});
        }
    }
    return Texture::FromRgba(8, 8, rgba.data(), "quarters");
}

// kRepeats balls of one look in a row: enough in one frame to be drawn as copies of one image.
class ScaledCopiesTest : public testing::HeadlessFrame {
protected:
    void Balls(float degrees, Color tint, float size = 0.23f) {
        for (int i = 0; i < ScaledCopies::kRepeats; ++i) {
            Object& ball = engine.GetScene().CreateObject("ball");
            // Spread over fractions of a pixel, as moving balls are.
            ball.GetTransform().SetPosition({-2.0f + i * 0.5f + i * 0.0013f, 0.3f + i * 0.0031f, 0});
            ball.GetTransform().SetRotation(degrees);
            SpriteRenderer& sprite = ball.AddComponent<SpriteRenderer>();
            sprite.sprite = Sprite::WholeTexture(quarters, "quarters");
            sprite.size = {size, size};  // 23 pixels from 8 texels unless told
            sprite.color = tint;
            balls.push_back(&sprite);
        }
    }
    // Each ball drawn alone, after a frame without it (too few, and not drawn the frame before, to
    // be copied): SDL's own drawing of that quad.
    std::vector<Picture> EachAlone() {
        std::vector<Picture> shots;
        for (SpriteRenderer* ball : balls) {
            for (SpriteRenderer* other : balls) other->SetEnabled(false);
            engine.RunFrames(1);
            ball->SetEnabled(true);
            shots.push_back(Frame());
            EXPECT_EQ(renderer->LastFrameStats().copiedQuads, 0);
        }
        for (SpriteRenderer* ball : balls) ball->SetEnabled(true);
        return shots;
    }
    // The 30x30 pixels around a ball (a picture's rows count from the bottom, as the world's y).
    static IntRect Around(const SpriteRenderer& ball) {
        const Vec3 p = ball.GetTransform().Position();
        return {static_cast<int>(270 + p.x * 100) - 15, static_cast<int>(480 + p.y * 100) - 15, 30, 30};
    }

    std::shared_ptr<Texture> quarters = Quarters();
    std::vector<SpriteRenderer*> balls;
};

TEST_F(ScaledCopiesTest, UprightBallsAreTheSamePixelsAsSdlDrawsThem) {
    for (Color tint : {Color{1, 1, 1, 1}, Color{0.8f, 0.5f, 0.25f, 1}}) {
        SCOPED_TRACE(tint.g);
        balls.clear();
        Balls(0, tint);
        const Picture together = Frame();
        EXPECT_EQ(renderer->LastFrameStats().copiedQuads, ScaledCopies::kRepeats);
        const std::vector<Picture> alone = EachAlone();
        for (size_t i = 0; i < balls.size(); ++i) {
            const IntRect area = Around(*balls[i]);
            int differing = 0;
            for (int y = area.y; y < area.y + area.h; ++y) {
                for (int x = area.x; x < area.x + area.w; ++x) {
                    if (!ColorNear(together.GetPixel(x, y), alone[i].GetPixel(x, y), 0.5f / 255)) ++differing;
                }
            }
            EXPECT_EQ(differing, 0) << "ball " << i;
        }
        for (SpriteRenderer* ball : balls) ball->GetObject().SetActive(false);
    }
}

// A turned ball is drawn at the nearest step of the turn: its middle and every quarter's own
// middle keep their colours and places (to a pixel), whatever the angle.
TEST_F(ScaledCopiesTest, TurnedBallsKeepTheirColoursWhereSdlDrawsThem) {
    for (float degrees : {90.0f, 30.0f, -41.0f}) {
        SCOPED_TRACE(degrees);
        balls.clear();
        Balls(degrees, {1, 1, 1, 1});
        const Picture together = Frame();
        EXPECT_EQ(renderer->LastFrameStats().copiedQuads, ScaledCopies::kRepeats);
        const std::vector<Picture> alone = EachAlone();
        const float turn = degrees * std::numbers::pi_v<float> / 180;
        for (size_t i = 0; i < balls.size(); ++i) {
            const Vec3 p = balls[i]->GetTransform().Position();
            // The middles of the quarters, 0.06 units out along the ball's turned diagonals.
            for (Vec2 corner : {Vec2{-1, 1}, Vec2{1, 1}, Vec2{-1, -1}, Vec2{1, -1}}) {
                const float x = corner.x * 0.0575f, y = corner.y * 0.0575f;
                const float wx = p.x + x * std::cos(turn) - y * std::sin(turn);
                const float wy = p.y + x * std::sin(turn) + y * std::cos(turn);
                const Color expected = At(alone[i], wx, wy);
                EXPECT_TRUE(ColorNear(At(together, wx, wy), expected))
                    << "ball " << i << " quarter " << corner.x << "," << corner.y;
            }
        }
        for (SpriteRenderer* ball : balls) ball->GetObject().SetActive(false);
    }
}

// The game's own ball, five pixels across (a small ball on a phone), covers as many pixels turned as
// upright: its edge pixels sample its edge, not the transparent margin around it in the atlas.
TEST_F(ScaledCopiesTest, ASmallTurnedBallKeepsItsSize) {
    testing::ScopedAssetRoot assets;
    const auto covered = [&](const Picture& shot, const SpriteRenderer& ball) {
        const IntRect area = Around(ball);
        int pixels = 0;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x)
                pixels += !ColorNear(shot.GetPixel(x, y), kBackground);
        }
        return pixels;
    };
    int upright = 0;
    for (float degrees : {0.0f, 5.0f, -8.0f, 30.0f}) {
        SCOPED_TRACE(degrees);
        balls.clear();
        Balls(degrees, {1, 1, 1, 1}, 0.05f);
        for (SpriteRenderer* ball : balls) ball->sprite = SpriteAtlas::Get("ball_0");
        const Picture together = Frame();
        EXPECT_EQ(renderer->LastFrameStats().copiedQuads, ScaledCopies::kRepeats);
        if (degrees == 0) upright = covered(together, *balls[0]);
        for (size_t i = 0; i < balls.size(); ++i)
            EXPECT_NEAR(covered(together, *balls[i]), upright, 3) << "ball " << i;
        for (SpriteRenderer* ball : balls) ball->GetObject().SetActive(false);
    }
    EXPECT_GE(upright, 16);
}

TEST_F(ScaledCopiesTest, OnlyATurnedBallDrawnManyTimesInAFrameBecomesCopies) {
    Balls(30, {0.5f, 1, 1, 1});
    for (size_t i = 1; i < balls.size(); ++i) balls[i]->SetEnabled(false);
    Frame();
    Frame();
    EXPECT_EQ(renderer->LastFrameStats().copiedQuads, 0) << "one turned ball, however long it stays";
    for (SpriteRenderer* ball : balls) ball->SetEnabled(true);
    Frame();
    EXPECT_EQ(renderer->LastFrameStats().copiedQuads, ScaledCopies::kRepeats);
    balls[0]->color = {1, 1, 1, 1};  // one of another tint: the other seven are too few now
    Frame();
    EXPECT_EQ(renderer->LastFrameStats().copiedQuads, 0);
}

// Ten thousand sprites of as many tints fill the kept images up; the balls' image is still found,
// frame after frame, while those tints come and go.
TEST_F(ScaledCopiesTest, BallsAmongSpritesOfEveryTintStayCopies) {
    Balls(30, {1, 1, 1, 1});
    std::vector<SpriteRenderer*> tinted;
    for (size_t i = 0; i < 2 * ScaledCopies::kMaxImages; ++i) {
        Object& sprite = engine.GetScene().CreateObject("tinted");
        sprite.GetTransform().SetPosition({-3.0f + (i % 40) * 0.15f, -3.0f + (i / 40) * 0.15f, 0});
        sprite.GetTransform().SetRotation(30);  // turned: never an image of its own, however steady
        tinted.push_back(&sprite.AddComponent<SpriteRenderer>());
        tinted.back()->sprite = Sprite::WholeTexture(quarters, "quarters");
        tinted.back()->size = {0.1f, 0.1f};
    }
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        for (size_t i = 0; i < tinted.size(); ++i)
            tinted[i]->color = {static_cast<float>(i) / tinted.size(), frame / 4.0f, 0.5f, 1};
        Frame();
        EXPECT_EQ(renderer->LastFrameStats().copiedQuads, ScaledCopies::kRepeats);
    }
}

// A panel's border or an icon: upright, scaled or tinted, the same in two frames running. From the
// second frame it is a copy of its own image, the same pixels as SDL draws it.
TEST_F(ScaledCopiesTest, AnUprightQuadDrawnAlikeInTwoFramesBecomesACopy) {
    Balls(0, {0.8f, 0.5f, 0.25f, 1});
    for (size_t i = 1; i < balls.size(); ++i) balls[i]->SetEnabled(false);
    const Picture first = Frame();
    EXPECT_EQ(renderer->LastFrameStats().copiedQuads, 0);
    const Picture second = Frame();
    EXPECT_EQ(renderer->LastFrameStats().copiedQuads, 1);
    const IntRect area = Around(*balls[0]);
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x)
            ASSERT_TRUE(ColorNear(second.GetPixel(x, y), first.GetPixel(x, y), 0.5f / 255)) << x << "," << y;
    }
    balls[0]->GetTransform().SetPosition({1.0f, 1.0f, 0});  // moved: the same image
    Frame();
    EXPECT_EQ(renderer->LastFrameStats().copiedQuads, 1);
    balls[0]->size = {0.3f, 0.3f};  // resized: SDL draws it until it stays
    Frame();
    EXPECT_EQ(renderer->LastFrameStats().copiedQuads, 0);
}

// A 9x9 button picture whose every texel differs (its column in red, its row in green), sliced
// three texels from each edge: a piece's copy a pixel off where SDL puts the quad shows as a seam.
Sprite Button() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x)
            rgba.insert(rgba.end(),
                        {static_cast<uint8_t>(40 + 25 * x), static_cast<uint8_t>(40 + 25 * y), 90, 255});
    }
    return Sprite(Texture::FromRgba(9, 9, rgba.data(), "button"), {0, 0, 9, 9}, "button", {3, 3, 3, 3});
}

// Sliced buttons at the fractional places and sizes a canvas scaled to a phone gives them, and
// again after a tween moved one by a fraction: from their second frame each piece is a copy, and
// every pixel is the one SDL draws for the quad itself (the button's first frame).
TEST_F(ScaledCopiesTest, SlicedButtonsAtFractionalPlacesHaveNoSeams) {
    struct Case {
        Vec2 position, size;
        Color tint;
        // A see-through tint is blended by SDL's own quads and by a copy with sums that may round
        // a level apart; a seam is tens of levels off.
        float levels = 0.5f;
    };
    const std::vector<Case> cases = {
        {{0.1234f, -0.2071f}, {1.3037f, 0.4171f}, {1, 1, 1, 1}},
        {{-1.0049f, 0.3351f}, {0.8125f, 0.5563f}, {0.8f, 1, 0.6f, 1}},
        {{0.4449f, 1.0062f}, {2.0361f, 0.3749f}, {1, 1, 1, 0.9f}, 2.5f},
        {{-0.5f + 0.0043f, -1.2537f}, {0.6243f, 0.7314f}, {1, 0.9f, 0.9f, 1}},
    };
    for (const Case& c : cases) {
        for (float moved : {0.0f, 0.0037f, 0.0051f, 0.0212f}) {
            SCOPED_TRACE(::testing::Message() << c.position.x << "," << c.position.y << " moved " << moved);
            SpriteRenderer& button = Quad(c.position, c.size, c.tint);
            button.sprite = Button();
            button.drawMode = SpriteDrawMode::Sliced;
            const Picture own = Frame();
            ASSERT_EQ(renderer->LastFrameStats().copiedQuads, 0);
            Picture reference = own;
            if (moved != 0) {
                // Moved: SDL's own drawing of the quads where they are now, after a frame without them.
                button.GetTransform().SetPosition({c.position.x + moved, c.position.y - moved, 0});
                button.SetEnabled(false);
                Frame();
                button.SetEnabled(true);
                reference = Frame();
                ASSERT_EQ(renderer->LastFrameStats().copiedQuads, 0);
            }
            for (int frame = 0; frame < 3; ++frame) {
                const Picture copied = Frame();
                ASSERT_GT(renderer->LastFrameStats().copiedQuads, 0);
                int seams = 0;
                for (int y = 0; y < copied.Height() && seams < 5; ++y) {
                    for (int x = 0; x < copied.Width() && seams < 5; ++x) {
                        if (ColorNear(copied.GetPixel(x, y), reference.GetPixel(x, y), c.levels / 255))
                            continue;
                        ++seams;
                        ADD_FAILURE() << "a seam at " << x << "," << y << " in frame " << frame;
                    }
                }
            }
            button.GetObject().SetActive(false);
        }
    }
}

// The step a quad is turned to is the one atan2 rounds to, wherever the quad points: on the axes
// and diagonals, just either side of every midpoint between two steps (where a rough angle would
// round the other way), at lengths from a pixel to a screen, and in a million random directions.
TEST(ScaledCopiesTurn, IsTheStepAtan2RoundsTo) {
    const float step = 2 * std::numbers::pi_v<float> / ScaledCopies::kTurns;
    auto expected = [&](float x, float y) {
        const int turn = static_cast<int>(std::lround(std::atan2(y, x) / step)) % ScaledCopies::kTurns;
        return turn < 0 ? turn + ScaledCopies::kTurns : turn;
    };
    std::vector<std::pair<float, float>> directions = {{1, 0},   {0, 1},     {-1, 0},     {0, -1}, {1, 1},
                                                       {-1, -1}, {-1, 0.0f}, {-1, -0.0f}, {3, 4},  {-4, 3}};
    for (int k = 0; k < ScaledCopies::kTurns; ++k) {
        for (float length : {1.0f, 5.3f, 700.0f}) {
            const float middle = (k + 0.5f) * step;
            for (float off : {0.0f, 1e-7f, -1e-7f, 1e-6f, -1e-6f, 3e-5f, -3e-5f}) {
                directions.emplace_back(length * std::cos(middle + off), length * std::sin(middle + off));
            }
        }
    }
    std::mt19937 draws(28);
    std::uniform_real_distribution<float> side(-40, 40);
    for (int i = 0; i < 1000000; ++i) directions.emplace_back(side(draws), side(draws));
    int wrong = 0;
    for (const auto& [x, y] : directions) {
        if (ScaledCopies::TurnOf(x, y) == expected(x, y)) continue;
        if (++wrong <= 5) ADD_FAILURE() << "(" << x << ", " << y << "): " << ScaledCopies::TurnOf(x, y);
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine

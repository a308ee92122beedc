// A sliced sprite whose stretched centre is one flat colour (the dark panels behind play and the
// popups) draws that centre as a plain quad of the tinted colour: the same picture, filled several
// times faster by the software renderer than a texture stretched across the screen.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/HeadlessFrame.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteMesh.h"

namespace engine {
namespace {

constexpr int kSide = 10;
constexpr SpriteBorder kBorder{3, 3, 3, 3};
constexpr Color kCentre = Color::FromBytes(20, 25, 51, 200);
constexpr Color kEdge = Color::FromBytes(200, 180, 90, 255);

// A 10x10 panel: a 3-pixel shaded frame (a different colour on each row) around a flat centre;
// `odd` puts one different pixel into the centre.
std::shared_ptr<Texture> PanelTexture(bool odd = false) {
    std::vector<uint8_t> rgba;
    auto put = [&](Color c) {
        for (float v : {c.r, c.g, c.b, c.a}) rgba.push_back(static_cast<uint8_t>(std::lround(v * 255)));
    };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool centre = x >= 3 && x < 7 && y >= 3 && y < 7;
            if (odd && x == 5 && y == 4) {
                put({1, 1, 1, 1});
            } else {
                put(centre ? kCentre : Color{kEdge.r, kEdge.g * y / kSide, kEdge.b, kEdge.a});
            }
        }
    }
    return Texture::FromRgba(kSide, kSide, rgba.data(), "panel");
}

Sprite Panel(std::shared_ptr<Texture> texture, SpriteBorder border = kBorder) {
    return Sprite(std::move(texture), {0, 0, kSide, kSide}, "panel", border);
}

TEST(FlatCentre, IsReadFromTheCentrePixelsWhileTheyStayAsTheSpriteFoundThem) {
    struct Case {
        std::string name;
        Sprite sprite;
        bool flat;
    };
    auto rewritten = PanelTexture();
    Sprite madeBeforeTheRewrite = Panel(rewritten);
    rewritten->MarkChanged();
    const std::vector<Case> cases = {
        {"flat centre in a shaded frame", Panel(PanelTexture()), true},
        {"one centre pixel differs", Panel(PanelTexture(true)), false},
        {"not sliced", Panel(PanelTexture(), {}), false},
        {"a border leaving no centre", Panel(PanelTexture(), {5, 5, 5, 5}), false},
        {"the texture's pixels changed after", madeBeforeTheRewrite, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Color> flat = c.sprite.FlatCentre();
        ASSERT_EQ(flat.has_value(), c.flat);
        if (flat) {
            EXPECT_EQ(*flat, kCentre);
        }
    }
}

// Keeps each draw call: its texture and its vertices.
class RecordingRenderer : public NullRenderer {
public:
    bool Draws() const override { return true; }
    void DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                      std::span<const int>) override {
        calls.push_back({texture, {vertices.begin(), vertices.end()}});
    }
    struct Call {
        const Texture* texture;
        std::vector<RenderVertex> vertices;
    };
    std::vector<Call> calls;
};

TEST(FlatCentre, TheCentreIsOnePlainQuadOfTheTintedColourOverTheCentreArea) {
    RecordingRenderer renderer;
    SpriteBatch batch(renderer);
    const Sprite flat = Panel(PanelTexture());
    const Color tint{0.5f, 1, 1, 0.5f};
    DrawSpriteSliced(batch, flat, {{0, 0}, {100, 60}}, Affine2D{}, tint, 1.0f);
    batch.Flush();

    // The frame's top row and left side, the centre, then its right side and bottom row.
    ASSERT_EQ(renderer.calls.size(), 3u);
    EXPECT_EQ(renderer.calls[0].texture, flat.GetTexture());
    EXPECT_EQ(renderer.calls[0].vertices.size(), 4u * 4);
    EXPECT_EQ(renderer.calls[2].vertices.size(), 4u * 4);
    const auto& centre = renderer.calls[1];
    EXPECT_EQ(centre.texture, nullptr);
    ASSERT_EQ(centre.vertices.size(), 4u);
    const RenderVertex& corner = centre.vertices[0];
    EXPECT_EQ(corner.r, std::lround(255 * 0.5f * kCentre.r));
    EXPECT_EQ(corner.g, std::lround(255 * kCentre.g));
    EXPECT_EQ(corner.b, std::lround(255 * kCentre.b));
    EXPECT_EQ(corner.a, std::lround(255 * 0.5f * kCentre.a));
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const RenderVertex& v : centre.vertices) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    EXPECT_FLOAT_EQ(x0, 3);
    EXPECT_FLOAT_EQ(x1, 97);
    EXPECT_FLOAT_EQ(std::abs(y1 - y0), 54);

    renderer.calls.clear();
    DrawSpriteSliced(batch, Panel(PanelTexture(true)), {{0, 0}, {100, 60}}, Affine2D{}, tint, 1.0f);
    batch.Flush();
    ASSERT_EQ(renderer.calls.size(), 1u);  // a varied centre is stretched with the rest
    EXPECT_EQ(renderer.calls[0].vertices.size(), 9u * 4);
}

class FlatCentrePicture : public testing::HeadlessFrame {
protected:
    Picture Draw(const Sprite& panel) {
        quad.sprite = panel;
        quad.drawMode = SpriteDrawMode::Sliced;
        return Frame();
    }
    SpriteRenderer& quad = Quad({0, 0}, {4, 3}, {0.6f, 0.9f, 1, 0.7f});
};

TEST_F(FlatCentrePicture, LooksTheSameAsTheCentreStretchedFromTheTexture) {
    const Sprite filled = Panel(PanelTexture());
    auto stretchedTexture = PanelTexture();
    Sprite stretched = Panel(stretchedTexture);
    stretchedTexture->MarkChanged();  // same pixels, but the sprite no longer trusts what it read
    ASSERT_TRUE(filled.FlatCentre());
    ASSERT_FALSE(stretched.FlatCentre());

    const Picture a = Draw(filled);
    const Picture b = Draw(stretched);
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            for (float d : {p.r - q.r, p.g - q.g, p.b - q.b})
                worst = std::max(worst, static_cast<int>(std::lround(std::abs(d) * 255)));
        }
    }
    EXPECT_LE(worst, 2) << "the plain centre shows another colour than the stretched one";
    const Color inside = At(a, 0, 0);
    EXPECT_NE(inside, testing::kBackground);  // the panel is there at all
}

}  // namespace
}  // namespace engine

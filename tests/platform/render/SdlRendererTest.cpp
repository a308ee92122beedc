// The window's renderer on SDL's dummy video driver: what it keeps of a texture after drawing it,
// and which GL drivers it leaves for the software renderer.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/log/ScopedLogCapture.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/SdlRenderer.h"

namespace engine {
namespace {

// A 20x20 quad of the whole texture at the window's bottom-left corner, untinted.
void DrawQuad(Renderer& renderer, const Texture& texture) {
    // Vertex y grows downward while screenshots count up from the bottom, so in a 960-pixel-high
    // window y 940 to 960 is the lowest 20 rows. The v coordinate runs the opposite way to y: 1 on
    // the quad's upper edge, 0 on the window's bottom edge.
    const std::array<RenderVertex, 4> quad{{{0, 940, 255, 255, 255, 255, 0, 1},
                                            {20, 940, 255, 255, 255, 255, 1, 1},
                                            {20, 960, 255, 255, 255, 255, 1, 0},
                                            {0, 960, 255, 255, 255, 255, 0, 0}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    // Clearing to opaque black makes a pixel the quad missed fail IsRed.
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.DrawGeometry(&texture, quad, indices);
    renderer.EndFrame();
}

// Green and blue must be low as well, so white or a blend with a blue background does not pass as
// red. Alpha is ignored.
bool IsRed(Color c) {
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}

// The first frame uploads the texture and drops its CPU copy, though the size stays known. The
// second frame therefore has only the upload to draw from, and its screenshot is the proof.
TEST(SdlRendererTest, AWindowDrawsATextureFromItsUploadAfterTheTextureGaveUpItsPixels) {
    auto window = SdlRenderer::CreateWindowed("test", 540, 960, true);
    auto texture = testing::SolidTexture(4, 4, {1, 0, 0, 1});
    DrawQuad(*window, *texture);
    EXPECT_EQ(texture->Pixels(), nullptr);
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 4);

    DrawQuad(*window, *texture);
    const Picture shot = testing::Screenshot(*window);
    EXPECT_TRUE(IsRed(shot.GetPixel(10, 10)));
    // The quad ends at x = 20, so x = 30 must still show the background.
    EXPECT_FALSE(IsRed(shot.GetPixel(30, 10)));
}

TEST(SdlRendererTest, AHeadlessRendererKeepsTheTexturePixelsForTheNextBackend) {
    auto headless = SdlRenderer::CreateHeadless(540, 960);
    auto texture = testing::SolidTexture(4, 4, {1, 0, 0, 1});
    DrawQuad(*headless, *texture);
    // The redraw below needs these pixels for its new upload, so the test stops here if they are
    // gone.
    ASSERT_NE(texture->Pixels(), nullptr);

    headless->SetOutputSize(540, 960);  // a new offscreen image and a new upload
    DrawQuad(*headless, *texture);
    EXPECT_TRUE(IsRed(testing::Screenshot(*headless).GetPixel(10, 10)));
}

// Releasing the pixels before the first draw leaves neither an upload nor anything to make one
// from. Both frames must skip the quad, yet the error is logged once, not once per frame. The
// "solid" in the message is the name SolidTexture gives its textures.
TEST(SdlRendererTest, ATextureWithoutPixelsThatMustUploadAgainIsLeftOutWithOneError) {
    auto texture = testing::SolidTexture(4, 4, {1, 0, 0, 1});
    texture->ReleasePixels();
    auto headless = SdlRenderer::CreateHeadless(540, 960);
    ScopedLogCapture log;
    DrawQuad(*headless, *texture);
    DrawQuad(*headless, *texture);
    EXPECT_FALSE(IsRed(testing::Screenshot(*headless).GetPixel(10, 10)));
    EXPECT_EQ(log.Sink().Texts(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "render: solid: its pixels were given up at upload"));
}

// The cells of a sliced panel meet at fractions of a pixel; the software renderer must not leave
// the background showing between them.
TEST(SdlRendererTest, QuadsMeetingInsideAPixelLeaveNoSeamInTheSoftwareRenderer) {
    // The two quads share the edge x = 10.2, which falls inside pixel column 10. The background is
    // blue, so even a partial gap there lifts the blue channel and fails IsRed.
    auto headless = SdlRenderer::CreateHeadless(540, 960);
    auto texture = testing::SolidTexture(4, 4, {1, 0, 0, 1});
    auto quad = [](float x0, float x1) {
        return std::array<RenderVertex, 4>{{{x0, 940, 255, 255, 255, 255, 0, 0},
                                            {x1, 940, 255, 255, 255, 255, 1, 0},
                                            {x1, 960, 255, 255, 255, 255, 1, 1},
                                            {x0, 960, 255, 255, 255, 255, 0, 1}}};
    };
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    headless->BeginFrame({0, 0, 1, 1});
    headless->DrawGeometry(texture.get(), quad(0.9f, 10.2f), indices);
    headless->DrawGeometry(texture.get(), quad(10.2f, 20.2f), indices);
    headless->EndFrame();
    const Picture shot = testing::Screenshot(*headless);
    // Columns 0 and 20 are left out because the quads cover only part of them: the red runs from
    // 0.9 to 20.2.
    for (int x = 1; x < 20; ++x) EXPECT_TRUE(IsRed(shot.GetPixel(x, 10))) << "x = " << x;
}

// Untextured quads of four corners each, in the order added.
struct FlatQuads {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    void Add(std::array<std::array<float, 2>, 4> corners, std::array<uint8_t, 4> rgba) {
        const int base = static_cast<int>(vertices.size());
        for (const auto& [x, y] : corners)
            vertices.push_back({x, y, rgba[0], rgba[1], rgba[2], rgba[3], 0, 0});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

// `quads` drawn straight on a 160x60 frame of `ground`, cut to `clip` when given.
Picture DrawnOnTheFrame(const FlatQuads& quads, Color ground, const std::optional<IntRect>& clip = {}) {
    auto renderer = SdlRenderer::CreateHeadless(160, 60);
    renderer->BeginFrame(ground);
    renderer->SetClip(clip ? &*clip : nullptr);
    renderer->DrawGeometry(nullptr, quads.vertices, quads.indices);
    renderer->EndFrame();
    return testing::Screenshot(*renderer);
}

// `quads` drawn into a target cleared to `ground`, as a layer paints itself (only `patch` of it,
// cleared again, when given), and the target copied to the frame. `stats`: the frame's counters.
Picture DrawnThroughATarget(const FlatQuads& quads, Color ground, const std::optional<IntRect>& patch = {},
                            RenderStats* stats = nullptr) {
    auto renderer = SdlRenderer::CreateHeadless(160, 60);
    auto target = renderer->CreateTarget(160, 60);
    EXPECT_TRUE(target);
    if (!target) return Picture(160, 60);
    renderer->BeginFrame({0, 0, 0, 1});
    renderer->SetTarget(target.get());
    renderer->ClearRect({0, 0, 160, 60}, ground);
    if (patch) {
        renderer->SetClip(&*patch);
        renderer->ClearRect(*patch, ground);
    }
    renderer->DrawGeometry(nullptr, quads.vertices, quads.indices);
    renderer->SetTarget(nullptr);
    renderer->DrawTarget(*target, {0, 0, 160, 60}, true);
    renderer->EndFrame();
    if (stats) *stats = renderer->LastFrameStats();
    return testing::Screenshot(*renderer);
}

int DifferingPixels(const Picture& shot, const Picture& expected) {
    int differing = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            const Color a = shot.GetPixel(x, y), b = expected.GetPixel(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    return differing;
}

// A layer of flat bricks drawn into a target looks exactly as the same batch drawn on the frame:
// opaque upright rectangles (either corner order, corners off whole pixels, overlapping), among a
// translucent one and a turned one, all untextured.
TEST(SdlRendererTest, FlatRectanglesDrawnIntoATargetAreThePixelsOfTheSameOnTheFrame) {
    // Each of its own colour, and in three colours over and over as a brick's shades come.
    for (int shades : {0, 3}) {
        SCOPED_TRACE(shades);
        FlatQuads quads;
        for (int i = 0; i < 40; ++i) {
            const float x = 10.0f + i * 3, y = 20.0f + (i % 7) * 2;
            const int tone = shades ? i % shades : i;
            const std::array<uint8_t, 4> rgba{static_cast<uint8_t>(40 + tone * 5),
                                              static_cast<uint8_t>(200 - tone * 3),
                                              static_cast<uint8_t>(tone * 6), 255};
            if (i % 2 == 0)  // bottom edge first, as the layer's bricks come
                quads.Add({{{x, y + 4}, {x + 3, y + 4}, {x + 3, y}, {x, y}}}, rgba);
            else
                quads.Add({{{x + 0.3f, y - 0.4f},
                            {x + 4.6f, y - 0.4f},
                            {x + 4.6f, y + 2.5f},
                            {x + 0.3f, y + 2.5f}}},
                          rgba);
        }
        quads.Add({{{15, 18}, {60, 18}, {60, 30}, {15, 30}}}, {255, 255, 255, 120});  // translucent
        quads.Add({{{80, 10}, {95, 16}, {89, 31}, {74, 25}}}, {250, 10, 10, 255});    // turned
        quads.Add({{{30, 22}, {34, 22}, {34, 26}, {30, 26}}}, {0, 0, 0, 255});  // over the translucent one
        const Color background{0.1f, 0.2f, 0.3f, 1};
        const Picture expected = DrawnOnTheFrame(quads, background);
        const Picture shot = DrawnThroughATarget(quads, background);

        int inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 160; ++x) inked += shot.GetPixel(x, y).g != background.g;
        EXPECT_EQ(DifferingPixels(shot, expected), 0);
        EXPECT_GT(inked, 600);  // the bricks were drawn at all
    }
}

// The play field's translucent backdrop drawn into the layer straight after the layer's ground is
// filled with the one colour SDL's blend leaves there: the pixels of SDL's own blending on the
// frame, in a repainted patch too. Over something drawn before it, it is left to SDL.
TEST(SdlRendererTest, ATranslucentRectangleOnTheGroundIsThePixelsSdlBlendsThere) {
    struct Case {
        const char* what;
        bool wallFirst;  // a turned quad under part of the backdrop
        std::optional<IntRect> patch;
        int filled;  // quads filled as rectangles
    };
    const Color ground{0.05f, 0.07f, 0.15f, 1};
    for (const Case& c : {Case{"on the ground", false, std::nullopt, 2},
                          Case{"in a patch", false, IntRect{20, 10, 30, 25}, 2},
                          Case{"over a wall", true, std::nullopt, 1}}) {
        SCOPED_TRACE(c.what);
        FlatQuads quads;
        if (c.wallFirst) quads.Add({{{2, 0}, {30, 6}, {24, 34}, {-4, 28}}}, {90, 90, 100, 255});
        quads.Add({{{6, 5}, {150, 5}, {150, 55}, {6, 55}}}, {40, 60, 160, 130});     // the backdrop
        quads.Add({{{24, 14}, {34, 14}, {34, 24}, {24, 24}}}, {230, 120, 20, 255});  // a brick on it
        quads.Add({{{30, 20}, {44, 20}, {44, 30}, {30, 30}}}, {255, 255, 255, 90});  // a glow over that

        const Picture expected = DrawnOnTheFrame(quads, ground, c.patch);
        RenderStats stats;
        const Picture shot = DrawnThroughATarget(quads, ground, c.patch, &stats);
        EXPECT_EQ(DifferingPixels(shot, expected), 0);
        EXPECT_EQ(stats.filledQuads, c.filled);
        // 12 rows from the top, under the backdrop alone: neither the ground nor the quad's colour
        const Color backdrop = shot.GetPixel(46, 60 - 1 - 12);
        EXPECT_GT(backdrop.b, ground.b + 0.1f);
        EXPECT_LT(backdrop.b, 160 / 255.0f - 0.1f);
    }
}

// The AMD entry is the tricky one: its driver string mentions LLVM although a GPU does the
// drawing, so finding "LLVM" in the name is not enough to call it a CPU rasteriser. An empty name
// counts as not CPU.
TEST(SdlRendererTest, OnlyMesaCpuRasterisersCountAsDrawingOnTheCpu) {
    struct Case {
        const char* glRenderer;
        bool cpu;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Software Rasterizer", true}, Case{"SWR (LLVM 12.0.0, 256 bits)", true},
                          Case{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)", false},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false}, Case{"", false}}) {
        EXPECT_EQ(SdlRenderer::IsCpuRasteriser(c.glRenderer), c.cpu) << c.glRenderer;
    }
}

}  // namespace
}  // namespace engine

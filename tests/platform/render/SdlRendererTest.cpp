// The window's renderer on SDL's dummy video driver: what it keeps of a texture after drawing it,
// and which GL drivers it leaves for the software renderer.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/log/ScopedLogCapture.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/SdlRenderer.h"

namespace engine {
namespace {

// A 20x20 quad of the whole texture at the window's bottom-left corner, untinted.
void DrawQuad(Renderer& renderer, const Texture& texture) {
    const std::array<RenderVertex, 4> quad{{{0, 940, 255, 255, 255, 255, 0, 1},
                                            {20, 940, 255, 255, 255, 255, 1, 1},
                                            {20, 960, 255, 255, 255, 255, 1, 0},
                                            {0, 960, 255, 255, 255, 255, 0, 0}}};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.DrawGeometry(&texture, quad, indices);
    renderer.EndFrame();
}

bool IsRed(Color c) {
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}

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
    EXPECT_FALSE(IsRed(shot.GetPixel(30, 10)));
}

TEST(SdlRendererTest, AHeadlessRendererKeepsTheTexturePixelsForTheNextBackend) {
    auto headless = SdlRenderer::CreateHeadless(540, 960);
    auto texture = testing::SolidTexture(4, 4, {1, 0, 0, 1});
    DrawQuad(*headless, *texture);
    ASSERT_NE(texture->Pixels(), nullptr);

    headless->SetOutputSize(540, 960);  // a new offscreen image and a new upload
    DrawQuad(*headless, *texture);
    EXPECT_TRUE(IsRed(testing::Screenshot(*headless).GetPixel(10, 10)));
}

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
    for (int x = 1; x < 20; ++x) EXPECT_TRUE(IsRed(shot.GetPixel(x, 10))) << "x = " << x;
}

// A layer of flat bricks drawn into a target looks exactly as the same batch drawn on the frame:
// opaque upright rectangles (either corner order, corners off whole pixels, overlapping), among a
// translucent one and a turned one, all untextured.
TEST(SdlRendererTest, FlatRectanglesDrawnIntoATargetAreThePixelsOfTheSameOnTheFrame) {
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    auto add = [&](std::array<std::array<float, 2>, 4> corners, std::array<uint8_t, 4> rgba) {
        const int base = static_cast<int>(vertices.size());
        for (const auto& [x, y] : corners)
            vertices.push_back({x, y, rgba[0], rgba[1], rgba[2], rgba[3], 0, 0});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int i = 0; i < 40; ++i) {
        const float x = 10.0f + i * 3, y = 20.0f + (i % 7) * 2;
        const std::array<uint8_t, 4> rgba{static_cast<uint8_t>(40 + i * 5), static_cast<uint8_t>(200 - i * 3),
                                          static_cast<uint8_t>(i * 6), 255};
        if (i % 2 == 0)  // bottom edge first, as the layer's bricks come
            add({{{x, y + 4}, {x + 3, y + 4}, {x + 3, y}, {x, y}}}, rgba);
        else
            add({{{x + 0.3f, y - 0.4f}, {x + 4.6f, y - 0.4f}, {x + 4.6f, y + 2.5f}, {x + 0.3f, y + 2.5f}}},
                rgba);
    }
    add({{{15, 18}, {60, 18}, {60, 30}, {15, 30}}}, {255, 255, 255, 120});  // translucent
    add({{{80, 10}, {95, 16}, {89, 31}, {74, 25}}}, {250, 10, 10, 255});    // turned
    add({{{30, 22}, {34, 22}, {34, 26}, {30, 26}}}, {0, 0, 0, 255});        // over the translucent one
    const Color background{0.1f, 0.2f, 0.3f, 1};

    auto onFrame = SdlRenderer::CreateHeadless(160, 60);
    onFrame->BeginFrame(background);
    onFrame->DrawGeometry(nullptr, vertices, indices);
    onFrame->EndFrame();
    const Picture expected = testing::Screenshot(*onFrame);

    auto viaTarget = SdlRenderer::CreateHeadless(160, 60);
    auto target = viaTarget->CreateTarget(160, 60);
    ASSERT_TRUE(target);
    viaTarget->BeginFrame({0, 0, 0, 1});
    viaTarget->SetTarget(target.get());
    viaTarget->ClearRect({0, 0, 160, 60}, background);
    viaTarget->DrawGeometry(nullptr, vertices, indices);
    viaTarget->SetTarget(nullptr);
    viaTarget->DrawTarget(*target, {0, 0, 160, 60}, true);
    viaTarget->EndFrame();
    const Picture shot = testing::Screenshot(*viaTarget);

    int differing = 0, inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x) {
            const Color a = shot.GetPixel(x, y), b = expected.GetPixel(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
            inked += a.g != background.g;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 600);  // the bricks were drawn at all
}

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

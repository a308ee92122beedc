// The window's renderer on SDL's dummy video driver: what it keeps of a texture after drawing it,
// and which GL drivers it leaves for the software renderer.

#include <gtest/gtest.h>

#include <array>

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

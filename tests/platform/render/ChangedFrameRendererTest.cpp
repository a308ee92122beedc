#include <gtest/gtest.h>

#include <array>

#include "platform/render/ChangedFrameRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/Texture.h"

namespace {

using engine::ChangedFrameRenderer;
using engine::Color;
using engine::IntRect;
using engine::RenderVertex;

// Stands for the window: counts the frames that reach it and what they held.
class WindowStandIn : public engine::NullRenderer {
public:
    bool Draws() const override { return true; }
    void BeginFrame(Color) override { ++begun; }
    // Adds up vertices, not calls or indices, so one quad counts as 4 however the filter groups
    // its calls.
    void DrawGeometry(const engine::Texture*, std::span<const RenderVertex> vertices,
                      std::span<const int>) override {
        (inFrame() ? drawnInFrames : drawnOutside) += static_cast<int>(vertices.size());
    }
    void EndFrame() override { ++presented; }
    // BeginFrame and EndFrame raise one counter each, so begun is ahead exactly while a frame is
    // open.
    bool inFrame() const { return begun > presented; }
    int begun = 0;
    int presented = 0;
    int drawnInFrames = 0;
    int drawnOutside = 0;
};

class ChangedFrameRendererTest : public ::testing::Test {
protected:
    // One quad at `x`, tinted `red`, from `texture`.
    void DrawFrame(float x = 0, uint8_t red = 255, Color background = {0, 0, 0, 1}) {
        // The quad, indices and clip are locals that end with this call, so a filter comparing the
        // next frame with this one must hold copies, not the pointers it was given.
        filter.BeginFrame(background);
        const std::array<RenderVertex, 4> quad{{{x, 0, red, 0, 0, 255, 0, 0},
                                                {x + 10, 0, red, 0, 0, 255, 1, 0},
                                                {x + 10, 10, red, 0, 0, 255, 1, 1},
                                                {x, 10, red, 0, 0, 255, 0, 1}}};
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        const IntRect clip{0, 0, 100, 100};
        filter.SetClip(&clip);
        filter.DrawGeometry(texture.get(), quad, indices);
        filter.SetClip(nullptr);
        filter.EndFrame();
    }

    // Must stay declared before the filter, which takes it at construction; members are built in
    // this order and destroyed in reverse.
    WindowStandIn window;
    ChangedFrameRenderer filter{window};
    std::shared_ptr<engine::Texture> texture = engine::testing::SolidTexture(2, 2, {1, 1, 1, 1});
};

TEST_F(ChangedFrameRendererTest, AFrameLikeTheOneOnScreenNeverReachesTheWindow) {
    DrawFrame();
    EXPECT_EQ(window.presented, 1);
    EXPECT_FALSE(filter.LastFrameRepeated());
    for (int i = 0; i < 5; ++i) DrawFrame();
    EXPECT_EQ(window.presented, 1);
    EXPECT_EQ(window.begun, 1);
    EXPECT_TRUE(filter.LastFrameRepeated());
    // Six frames were submitted, but the window received the 4 vertices of the first one.
    EXPECT_EQ(window.drawnInFrames, 4);
}

TEST_F(ChangedFrameRendererTest, AnyVisibleDifferenceIsShownAndReplayedWhole) {
    struct Case {
        const char* what;
        float x;
        uint8_t red;
        Color background;
    };
    const Case cases[] = {{"moved a fraction of a pixel", 0.25f, 255, {0, 0, 0, 1}},
                          {"tinted", 0, 254, {0, 0, 0, 1}},
                          {"another background", 0, 255, {0, 0, 0.5f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the plain frame back on screen before each change. From the second case on it
        // differs from the previous case's frame and is presented too, so the count goes 1, 2,
        // then 3, 4, then 5, 6.
        DrawFrame();
        const int before = window.presented;
        DrawFrame(c.x, c.red, c.background);
        EXPECT_EQ(window.presented, before + 1);
        EXPECT_FALSE(filter.LastFrameRepeated());
        // After the last case this is 4 * 6 = 24: a changed frame arrives with all its geometry,
        // not just the part that differs.
        EXPECT_EQ(window.drawnInFrames, 4 * window.presented);
    }
}

TEST_F(ChangedFrameRendererTest, NewTexturePixelsOrARepaintedLayerShowTheSameQuadsAgain) {
    DrawFrame();
    // The geometry and the texture pointer stay the same; the change mark is the sole difference
    // between the two frames.
    texture->MarkChanged();
    DrawFrame();
    EXPECT_EQ(window.presented, 2);

    // A cached layer repaints its target before the frame; the frame that copies it is news.
    auto target = filter.CreateTarget(10, 10);
    filter.SetTarget(target.get());
    const std::array<RenderVertex, 3> triangle{};
    const std::array<int, 3> indices{0, 1, 2};
    // Drawn with no frame open, so it must reach the window at once instead of waiting for a frame
    // that might be dropped.
    filter.DrawGeometry(nullptr, triangle, indices);
    filter.SetTarget(nullptr);
    EXPECT_EQ(window.drawnOutside, 3);
    DrawFrame();
    EXPECT_EQ(window.presented, 3);
    DrawFrame();
    EXPECT_EQ(window.presented, 3);
}

TEST_F(ChangedFrameRendererTest, AnUncoveredOrResizedWindowIsDrawnAgain) {
    DrawFrame();
    filter.Invalidate();
    DrawFrame();
    EXPECT_EQ(window.presented, 2);
    filter.SetOutputSize(300, 400);
    DrawFrame();
    EXPECT_EQ(window.presented, 3);
    // The new size forces one redraw; after that, equal frames are dropped again.
    DrawFrame();
    EXPECT_EQ(window.presented, 3);
}

}  // namespace

/*
 * Draws small scenes through the engine and RenderSystem, then checks the resulting pixels or the
 * renderer's frame statistics. Quad() puts sprites into the scene, Frame() runs one engine frame
 * and takes the screenshot, and At() reads it at a world position; tests that need only counts run
 * the frame without a screenshot. Changing a renderer's output size also changes the global
 * Screen, so tests that do so set 540x960 again at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/ScopedLogCapture.h"
#include "platform/render/HeadlessFrame.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

using testing::ColorNear;
using testing::kBackground;

// Adds nothing to its base; GoogleTest names the suite after the fixture class, and other suites
// build on HeadlessFrame too.
class RenderFrameTest : public testing::HeadlessFrame {};

TEST_F(RenderFrameTest, ARedQuadIsRedWhereTheCameraPutsIt) {
    // Covers x from -2 to -1 and y from 1.5 to 2.5, so the samples at (-1.9, 2.4) and (-1.5, 1.4)
    // lie 0.1 units, or 10 pixels, inside and outside its edges. The off-centre place makes a
    // flipped axis show.
    Quad({-1.5f, 2}, {1, 1}, {1, 0, 0, 1});
    Picture shot = Frame();
    EXPECT_EQ(shot.Width(), 540);
    EXPECT_EQ(shot.Height(), 960);
    EXPECT_TRUE(ColorNear(At(shot, -1.5f, 2), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(At(shot, -1.9f, 2.4f), {1, 0, 0, 1}));  // inside its top-left corner
    EXPECT_TRUE(ColorNear(At(shot, -1.5f, 1.4f), kBackground));   // below it
    EXPECT_TRUE(ColorNear(At(shot, -1.5f, -2), kBackground));     // mirrored in y: nothing there
    EXPECT_TRUE(ColorNear(At(shot, 1.5f, 2), kBackground));       // mirrored in x
}

TEST_F(RenderFrameTest, HigherSortingOrdersDrawOnTopAndTiesGoToTheLaterOne) {
    // Red is created before green but has the higher order, so drawing in creation order would
    // fail here. The second pair shares order 0, where creation order does decide.
    Quad({0, 0}, {2, 2}, {1, 0, 0, 1}, 5);
    Quad({0, 0}, {2, 2}, {0, 1, 0, 1}, 1);
    Quad({0, 3}, {1, 1}, {1, 1, 0, 1}, 0);
    Quad({0, 3}, {1, 1}, {0, 1, 1, 1}, 0);
    Picture shot = Frame();
    EXPECT_TRUE(ColorNear(At(shot, 0, 0), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(At(shot, 0, 3), {0, 1, 1, 1}));
}

// The drawing order is kept from frame to frame while the same sprites are live: a sorting order
// changed between two frames, a sprite switched off and on again (last among its ties) and a new
// one each still draw where their order puts them.
TEST_F(RenderFrameTest, TheDrawingOrderFollowsChangesBetweenFrames) {
    SpriteRenderer& red = Quad({0, 0}, {2, 2}, {1, 0, 0, 1}, 5);
    SpriteRenderer& green = Quad({0, 0}, {2, 2}, {0, 1, 0, 1}, 1);
    EXPECT_TRUE(ColorNear(At(Frame(), 0, 0), {1, 0, 0, 1}));
    green.sortingOrder = 9;
    EXPECT_TRUE(ColorNear(At(Frame(), 0, 0), {0, 1, 0, 1})) << "re-sorted with no sprite come or gone";
    red.sortingOrder = 9;
    EXPECT_TRUE(ColorNear(At(Frame(), 0, 0), {0, 1, 0, 1})) << "a tie: the one live longer draws below";
    // No frame runs between the two calls, so the next one finds the same sprites live as before.
    // It must still notice that red has moved behind green in the order of ties.
    red.SetEnabled(false);
    red.SetEnabled(true);
    EXPECT_TRUE(ColorNear(At(Frame(), 0, 0), {1, 0, 0, 1})) << "live again: now the later of the tie";
    // The newest sprite, but order 2 keeps it below both sprites at 9; the next one, at 10, covers
    // them.
    Quad({0, 0}, {2, 2}, {0, 0, 1, 1}, 2);
    EXPECT_TRUE(ColorNear(At(Frame(), 0, 0), {1, 0, 0, 1}));
    Quad({0, 0}, {2, 2}, {0, 0, 1, 1}, 10);
    EXPECT_TRUE(ColorNear(At(Frame(), 0, 0), {0, 0, 1, 1}));
}

TEST_F(RenderFrameTest, TenThousandQuadsOfOneTextureAreOneDrawCall) {
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Each quad has its own tint, which must not split the batch. The centres run from
            // -2.5 to 2.45, inside the 2.7 units visible on either side, and two triangles per
            // quad make 20000.
            Quad({-2.5f + x * 0.05f, -2.5f + y * 0.05f}, {0.04f, 0.04f}, {x / 100.0f, y / 100.0f, 0.5f, 1});
        }
    }
    engine.RunFrames(1);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer->LastFrameStats().triangles, 20000);
}

TEST_F(RenderFrameTest, EachTextureSwitchStartsANewDrawCall) {
    Sprite other = Sprite::WholeTexture(testing::SolidTexture(2, 2, {}), "other");
    for (int i = 0; i < 6; ++i) {
        // The rising sorting order fixes the sequence, giving three runs of equal texture.
        // Gathering all the white quads would need only two calls but would break the drawing
        // order.
        SpriteRenderer& quad = Quad({i * 0.5f, 0}, {0.4f, 0.4f}, {1, 1, 1, 1}, i);
        if (i >= 2 && i < 4) quad.sprite = other;  // white, white, other, other, white, white
    }
    engine.RunFrames(1);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 3);
}

TEST_F(RenderFrameTest, WithoutACameraOnlyTheBackgroundIsCleared) {
    Quad({0, 0}, {2, 2}, {1, 0, 0, 1});
    camera->GetObject().SetActive(false);
    Picture shot = Frame();
    // The blue background belongs to the camera, so with none live the frame is cleared to opaque
    // black.
    EXPECT_TRUE(ColorNear(At(shot, 0, 0), {0, 0, 0, 1}));
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
}

TEST_F(RenderFrameTest, SlicedSpritesKeepTheirBorderUnstretched) {
    // A 4x4 texture: a 1-pixel red frame around a green middle, border 1 on every side.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool edge = x == 0 || y == 0 || x == 3 || y == 3;
            rgba.insert(rgba.end(), {uint8_t(edge ? 255 : 0), uint8_t(edge ? 0 : 255), 0, 255});
        }
    }
    Sprite framed(Texture::FromRgba(4, 4, rgba.data(), "framed"), {0, 0, 4, 4}, "framed", {1, 1, 1, 1}, 10);
    SpriteRenderer& panel = Quad({0, 0}, {4, 2}, {1, 1, 1, 1});
    panel.sprite = framed;
    panel.drawMode = SpriteDrawMode::Sliced;  // border 1 px at 10 px/unit: 0.1 units, 10 screen px
    Picture shot = Frame();
    // The left edge is at x = -2, so the frame covers -2 to -1.9 and -1.85 is already green.
    // Stretching the whole texture would make the frame a quarter of the width, 1 unit, and leave
    // -1.85 red.
    EXPECT_TRUE(ColorNear(At(shot, -1.95f, 0), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(At(shot, -1.85f, 0), {0, 1, 0, 1}));
    EXPECT_TRUE(ColorNear(At(shot, 0, 0.95f), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(At(shot, 0, 0.85f), {0, 1, 0, 1}));
}

TEST_F(RenderFrameTest, ScreenshotsFollowANewOutputSize) {
    Quad({0, 0}, {1, 1}, {1, 0, 0, 1});
    renderer->SetOutputSize(270, 480);
    EXPECT_EQ(Screen::Width(), 270);
    Picture shot = Frame();
    EXPECT_EQ(shot.Width(), 270);
    EXPECT_EQ(shot.Height(), 480);
    // Read directly because At() assumes 540x960. The camera still shows 9.6 units of height, now
    // at 50 pixels per unit, so the world origin is at (135, 240).
    EXPECT_TRUE(ColorNear(shot.GetPixel(135, 240), {1, 0, 0, 1}));  // the texture was uploaded again
    renderer->SetOutputSize(540, 960);
}

TEST_F(RenderFrameTest, ScreenshotsGoIntoNewFolders) {
    testing::TempFolder folder;
    // A frame has to be drawn first, so that the file has the camera's background to show.
    engine.RunFrames(1);
    const auto file = folder / "deep/er/shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));
    // Load throws when the picture is not exactly the size passed, so this checks the file's
    // dimensions as well.
    EXPECT_TRUE(ColorNear(Picture::Load(file, 540, 960).GetPixel(10, 10), kBackground));
}

TEST(NullRenderer, DrawsNothingAndHasNoScreenshot) {
    Engine engine;
    NullRenderer renderer(300, 600);
    RenderSystem system(renderer);
    engine.AddSystem(system);
    EXPECT_EQ(Screen::Width(), 300);
    Object& eye = engine.GetScene().CreateObject("cam");
    eye.AddComponent<Camera>();
    Object& brick = engine.GetScene().CreateObject("brick");
    brick.AddComponent<SpriteRenderer>().sprite = testing::WhiteSprite();
    // A live camera and a sprite are present, so the zero counts come from the renderer and not
    // from an empty scene.
    engine.RunFrames(3);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 0);
    EXPECT_EQ(system.World().Layer().RedrawCount(), 0);

    // Starts after the frames, so the list holds only what the refused save logs; ElementsAre
    // demands exactly one error, naming the file.
    ScopedLogCapture log;
    EXPECT_FALSE(renderer.SaveScreenshot("x.png"));
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error), ::testing::ElementsAre(::testing::HasSubstr("x.png")));
    renderer.SetOutputSize(540, 960);
}

}  // namespace
}  // namespace engine

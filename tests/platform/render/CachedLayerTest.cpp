#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/render/HeadlessFrame.h"

namespace engine {
namespace {

using testing::ColorNear;
using testing::kBackground;

// A 100x100 grid of cached bricks, 0.05 units apart, across the middle of the screen.
class CachedLayerTest : public testing::HeadlessFrame {
protected:
    CachedLayerTest() {
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                // Bricks are stored row by row, so the one at Spot(x, y) is bricks[y * 100 + x];
                // bricks[5050] has x 50 and y 50, which is the world's origin.
                bricks.push_back(&Quad(Spot(x, y), {0.04f, 0.04f}, {1, 0, 0, 1}, 0, true));
            }
        }
    }
    static Vec2 Spot(int x, int y) { return {-2.5f + x * 0.05f, -2.5f + y * 0.05f}; }
    int Redraws() const { return system.World().Layer().RedrawCount(); }
    int Patches() const { return system.World().Layer().PatchCount(); }

    std::vector<SpriteRenderer*> bricks;
};

TEST_F(CachedLayerTest, TheGridIsDrawnOnceAndThenCopied) {
    engine.RunFrames(1);
    EXPECT_EQ(Redraws(), 1);
    engine.RunFrames(5);
    EXPECT_EQ(Redraws(), 1);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);  // the copy of the layer
    EXPECT_EQ(renderer->LastFrameStats().targetRedraws, 0);
    Picture shot = testing::Screenshot(*renderer);
    EXPECT_TRUE(ColorNear(At(shot, Spot(10, 20).x, Spot(10, 20).y), {1, 0, 0, 1}));
    // A brick reaches 0.02 from its centre and the next starts at 0.03, so 0.025 lies in the gap.
    EXPECT_TRUE(ColorNear(At(shot, Spot(10, 20).x + 0.025f, Spot(10, 20).y), kBackground));  // the gap
}

TEST_F(CachedLayerTest, OnlyThePixelsTheBricksHaveCoveredAreCopied) {
    engine.RunFrames(1);
    // Reads the area anew at each call, as it grows when the brick moves.
    const auto inked = [&] { return system.World().Layer().InkedArea(); };
    // The grid spans -2.52 to 2.47 units both ways: pixels 18 to 517 across, 233 to 732 down.
    EXPECT_NEAR(inked().x, 18, 2);
    EXPECT_NEAR(inked().x + inked().w, 517, 2);
    EXPECT_NEAR(inked().y, 233, 2);
    EXPECT_NEAR(inked().y + inked().h, 732, 2);
    bricks[0]->GetTransform().SetPosition({2.4f, -3.5f, 0});  // out below the grid's right corner
    Picture shot = Frame();
    EXPECT_EQ(Patches(), 1);
    // The moved brick's lower edge is at -3.52; at 100 pixels a unit that is 352 below the
    // screen's middle row, 480.
    EXPECT_NEAR(inked().y + inked().h, 480 + 352, 2);
    EXPECT_NEAR(inked().x, 18, 2) << "the brick's old place stays in: it may still hold pixels";
    EXPECT_TRUE(ColorNear(At(shot, 2.4f, -3.5f), {1, 0, 0, 1}));
    EXPECT_TRUE(ColorNear(At(shot, -2.6f, 0), kBackground));
}

struct Change {
    const char* name;
    std::function<void(SpriteRenderer&)> apply;
    Color seen;          // at the brick's old place afterwards
    bool whole = false;  // the change needs the whole layer redrawn, not a patch
};

void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class CachedLayerChangeTest : public CachedLayerTest, public ::testing::WithParamInterface<Change> {};

TEST_P(CachedLayerChangeTest, OneChangedBrickRepaintsItsPlaceOnce) {
    engine.RunFrames(2);
    ASSERT_EQ(Redraws(), 1);
    SpriteRenderer& brick = *bricks[5050];
    // Copied before the change, which may move or destroy the brick; the reference is not used
    // after apply().
    const Vec2 place = brick.GetTransform().Position().XY();
    GetParam().apply(brick);
    Picture shot = Frame();
    EXPECT_EQ(Redraws(), GetParam().whole ? 2 : 1);
    EXPECT_EQ(Patches(), GetParam().whole ? 0 : 1);
    EXPECT_TRUE(ColorNear(At(shot, place.x, place.y), GetParam().seen));
    for (int neighbour : {5049, 5051, 4950, 5150}) {  // left, right, below, above: untouched
        const Vec2 p = bricks[static_cast<size_t>(neighbour)]->GetTransform().Position().XY();
        EXPECT_TRUE(ColorNear(At(shot, p.x, p.y), {1, 0, 0, 1})) << neighbour;
    }
    engine.RunFrames(3);
    // The first full redraw plus either a second one or a patch makes 2; more would mean that the
    // idle frames repainted something.
    EXPECT_EQ(Redraws() + Patches(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CachedLayerChangeTest,
    ::testing::Values(
        Change{"Hidden", [](SpriteRenderer& b) { b.SetEnabled(false); }, kBackground},
        Change{"SwitchedOff", [](SpriteRenderer& b) { b.GetObject().SetActive(false); }, kBackground},
        Change{"Destroyed", [](SpriteRenderer& b) { b.GetScene().Destroy(b.GetObject()); }, kBackground},
        Change{"Tinted",
               [](SpriteRenderer& b) {
                   b.color = {0, 1, 0, 1};
               },
               {0, 1, 0, 1}},
        Change{"Moved",
               [](SpriteRenderer& b) {
                   // The brick now covers 0.01 to 0.05 right of its old centre, which is left
                   // bare.
                   b.GetTransform().Translate({0.03f, 0, 0});
               },
               kBackground},
        Change{"Resized",
               [](SpriteRenderer& b) {
                   b.size = {0.001f, 0.001f};
               },
               kBackground},
        Change{"Uncached", [](SpriteRenderer& b) { b.cached = false; }, {1, 0, 0, 1}},
        Change{"Resorted", [](SpriteRenderer& b) { b.sortingOrder = -1; }, {1, 0, 0, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CachedLayerTest, ManyChangesInOneFrameRedrawTheWholeLayer) {
    engine.RunFrames(1);
    // Changes kMaxPatchedSprites + 1 bricks, one beyond what a patch takes. The step of 7 spreads
    // them out and needs kMaxPatchedSprites to stay at 1428 or less, as bricks ends at index 9999.
    for (size_t i = 0; i <= CachedSpriteLayer::kMaxPatchedSprites; ++i) bricks[i * 7]->color = {0, 1, 0, 1};
    Picture shot = Frame();
    EXPECT_EQ(Redraws(), 2);
    EXPECT_EQ(Patches(), 0);
    const Vec2 p = bricks[7]->GetTransform().Position().XY();
    EXPECT_TRUE(ColorNear(At(shot, p.x, p.y), {0, 1, 0, 1}));
}

TEST_F(CachedLayerTest, APatchRepaintsWhatLiesUnderTheBrickAndNewBricksJoinInOrder) {
    Quad({0, 0}, {6, 6}, {1, 1, 0, 1}, -1, true);  // a cached backdrop under the grid
    engine.RunFrames(1);
    SpriteRenderer& brick = *bricks[5050];
    const Vec2 place = brick.GetTransform().Position().XY();
    // One brick leaves and another joins before the same frame, yet a single patch is expected for
    // both.
    brick.SetEnabled(false);
    SpriteRenderer& added = Quad({2, 3}, {0.2f, 0.2f}, {0, 1, 0, 1}, 0, true);
    Picture shot = Frame();
    EXPECT_EQ(Patches(), 1);
    EXPECT_TRUE(ColorNear(At(shot, place.x, place.y), {1, 1, 0, 1}));
    EXPECT_TRUE(ColorNear(At(shot, 2, 3), {0, 1, 0, 1}));
    added.GetObject().SetActive(false);
    shot = Frame();
    EXPECT_TRUE(ColorNear(At(shot, 2, 3), kBackground));
    EXPECT_EQ(Patches(), 2);
}

TEST_F(CachedLayerTest, AMovedCameraRedrawsTheLayer) {
    engine.RunFrames(1);
    camera->GetTransform().Translate({0.05f, 0, 0});
    engine.RunFrames(1);
    EXPECT_EQ(Redraws(), 2);
}

// The play field's backdrop: translucent, cached under the grid. On the background it looks as
// blended onto the frame each time; with an uncached sprite under the layer that sprite shows
// through it.
TEST_F(CachedLayerTest, ATranslucentBackdropInTheLayerLooksAsIfDrawnOnTheFrame) {
    const Color tint{0.05f, 0.06f, 0.19f, 0.69f};
    Quad({0, 0}, {6, 6}, tint, -10, true);
    const Color onBackground{tint.r * tint.a, tint.g * tint.a, tint.b * tint.a + (1 - tint.a), 1};
    Picture shot = Frame();
    EXPECT_TRUE(ColorNear(At(shot, 2.6f, 0), onBackground, 1.5f / 255));
    SpriteRenderer& under = Quad({2.6f, 0}, {0.2f, 0.2f}, {1, 1, 0, 1}, -20);
    shot = Frame();
    const Color onYellow{tint.r * tint.a + (1 - tint.a), tint.g * tint.a + (1 - tint.a), tint.b * tint.a, 1};
    // Blended into a transparent target and then onto the frame, translucency comes out a little
    // darker than blended once: the yellow shows through all the same.
    EXPECT_TRUE(ColorNear(At(shot, 2.6f, 0), onYellow, 0.06f));
    under.SetEnabled(false);
    shot = Frame();
    EXPECT_TRUE(ColorNear(At(shot, 2.6f, 0), onBackground, 1.5f / 255));
}

// A new screen size shows the same world wider or narrower: the layer is made again at that size,
// the backdrop where the new view puts it.
TEST_F(CachedLayerTest, ANewScreenSizeRedrawsTheBackdropWhereTheNewViewPutsIt) {
    const Color tint{0.05f, 0.06f, 0.19f, 0.69f};
    Quad({0, 0}, {6, 6}, tint, -10, true);
    const Color onBackground{tint.r * tint.a, tint.g * tint.a, tint.b * tint.a + (1 - tint.a), 1};
    engine.RunFrames(1);
    renderer->SetOutputSize(720, 960);  // 100 pixels a unit still, 90 more each side
    Picture shot = Frame();
    EXPECT_EQ(Redraws(), 2);
    ASSERT_EQ(shot.Width(), 720);
    // The backdrop's edge, 3 units right of the middle, now at pixel 360 + 300.
    EXPECT_TRUE(ColorNear(shot.GetPixel(655, 300), onBackground, 1.5f / 255));
    EXPECT_TRUE(ColorNear(shot.GetPixel(665, 300), kBackground, 1.5f / 255));
    EXPECT_TRUE(ColorNear(shot.GetPixel(65, 300), onBackground, 1.5f / 255));
    EXPECT_TRUE(ColorNear(shot.GetPixel(55, 300), kBackground, 1.5f / 255));
}

// The renderer's targets freed or emptied at the same size (a new offscreen backend here; in a
// window, the graphics device reset): the layer makes its target again and redraws.
TEST_F(CachedLayerTest, TargetsLostAtTheSameSizeAreMadeAgainAndRedrawn) {
    engine.RunFrames(1);
    renderer->SetOutputSize(540, 960);
    Picture shot = Frame();
    EXPECT_EQ(Redraws(), 2);
    EXPECT_TRUE(ColorNear(At(shot, Spot(10, 20).x, Spot(10, 20).y), {1, 0, 0, 1}));
}

TEST_F(CachedLayerTest, TheLayerSitsAtItsLowestSortingOrderUnderUncachedSpritesOfThatOrder) {
    SpriteRenderer& over = Quad(Spot(50, 50), {0.3f, 0.3f}, {0, 1, 0, 1}, 0);
    // The order -1 puts this sprite beneath the layer, so the red brick at Spot(20, 20) hides its
    // centre.
    SpriteRenderer& under = Quad(Spot(20, 20), {0.3f, 0.3f}, {1, 1, 0, 1}, -1);
    Picture shot = Frame();
    EXPECT_TRUE(ColorNear(At(shot, over.GetTransform().Position().x, over.GetTransform().Position().y),
                          {0, 1, 0, 1}));
    EXPECT_TRUE(ColorNear(At(shot, under.GetTransform().Position().x, under.GetTransform().Position().y),
                          {1, 0, 0, 1}));
}

}  // namespace
}  // namespace engine

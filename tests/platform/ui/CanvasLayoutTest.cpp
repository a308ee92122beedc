/*
 * Checks how a canvas maps its units to screen pixels, and how anchors, pivot, size, scale and
 * rotation give an element its bounds. The canvas origin is the middle of the screen with y
 * pointing up, so at the reference size it spans -540 to 540 by -960 to 960. UiLayout::Locate
 * finds one element on demand and Build lists the nodes of a canvas; the last test checks that
 * they agree. Element takes a name, parent, position, size, anchor and pivot, in that order.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScene.h"

namespace engine {
namespace {

void ExpectRect(const FloatRect& actual, const FloatRect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3);
}

// One screen and what it should give: scale is pixels per canvas unit, and canvasSize is the
// screen size divided by it.
struct ScreenCase {
    int width;
    int height;
    ScreenInsets insets;
    float scale;
    Vec2 canvasSize;  // canvas units the whole screen spans
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " insets " << c.insets.top << "," << c.insets.right << ","
        << c.insets.bottom << "," << c.insets.left;
}

class CanvasScaleTest : public testing::UiScene, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The insets are static state that outlives the fixture; left set, they would shift the
    // layouts of later tests.
    ~CanvasScaleTest() override { Screen::SetSafeInsets({}); }
};

// The 1080x1920 reference fits whole inside the safe area and the canvas covers the whole screen,
// so a stretched element fills it edge to edge and one anchored to the safe top sits below the inset.
TEST_P(CanvasScaleTest, TheReferenceFitsTheSafeAreaAndTheCanvasCoversTheScreen) {
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Screen::SetSafeInsets(c.insets);
    // The scale is the smaller of safe width / 1080 and safe height / 1920. For 540x960 with 60
    // off the top and 40 off the bottom that is min(0.5, 860 / 1920) = 0.448, and the canvas is
    // then about 1205.6 x 2143.3 units.
    EXPECT_NEAR(canvas->Scale(), c.scale, 1e-4);
    EXPECT_NEAR(canvas->Rect().Size().x, c.canvasSize.x, 0.05);
    EXPECT_NEAR(canvas->Rect().Size().y, c.canvasSize.y, 0.05);
    ExpectRect(canvas->ScreenRect(), {{0, 0}, {static_cast<float>(c.width), static_cast<float>(c.height)}});

    RectTransform& full = Element("Full", nullptr, {}, {}, {0, 0});
    full.anchorMax = {1, 1};
    auto node = UiLayout::Locate(full.GetObject());
    ASSERT_TRUE(node);
    const FloatRect bounds = node->CanvasBounds();
    ExpectRect({canvas->CanvasToScreen(bounds.min), canvas->CanvasToScreen(bounds.max)},
               canvas->ScreenRect());

    // A back button 20 units in from the safe top-left corner, and a bar along the safe bottom.
    RectTransform& back = Element("Back", nullptr, {20, -20}, {120, 120}, {0, 1}, {0, 1});
    back.safeArea = true;
    RectTransform& bar = Element("Bar", nullptr, {0, 0}, {0, 100}, {0, 0}, {0.5f, 0});
    bar.anchorMax = {1, 0};
    bar.safeArea = true;
    const Vec2 backCorner =
        canvas->CanvasToScreen({UiLayout::Locate(back.GetObject())->CanvasBounds().min.x,
                                UiLayout::Locate(back.GetObject())->CanvasBounds().max.y});
    // In the notch case the scale is 1.0833, so 20 units are 21.67 pixels and the corner lies at x
    // 21.67, y 2532 - 141 - 21.67 = 2369.33.
    EXPECT_NEAR(backCorner.x, c.insets.left + 20 * c.scale, 1e-2);
    EXPECT_NEAR(backCorner.y, c.height - c.insets.top - 20 * c.scale, 1e-2);
    const FloatRect barOnScreen{
        canvas->CanvasToScreen(UiLayout::Locate(bar.GetObject())->CanvasBounds().min),
        canvas->CanvasToScreen(UiLayout::Locate(bar.GetObject())->CanvasBounds().max)};
    ExpectRect(barOnScreen,
               {{static_cast<float>(c.insets.left), static_cast<float>(c.insets.bottom)},
                {static_cast<float>(c.width - c.insets.right), c.insets.bottom + 100 * c.scale}});

    // Canvas zero stays at the middle of the whole screen, not of the safe area, even when the
    // insets are uneven.
    const Vec2 middle = canvas->ScreenToCanvas({c.width * 0.5f, c.height * 0.5f});
    EXPECT_NEAR(middle.x, 0, 1e-3);
    EXPECT_NEAR(middle.y, 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(
        ScreenCase{540, 960, {}, 0.5f, {1080, 1920}}, ScreenCase{1080, 1920, {}, 1.0f, {1080, 1920}},
        ScreenCase{390, 844, {}, 390.0f / 1080, {1080, 2337.23f}},                   // a 9:19.5 phone
        ScreenCase{360, 840, {}, 360.0f / 1080, {1080, 2520}},                       // 9:21
        ScreenCase{768, 1024, {}, 1024.0f / 1920, {1440, 1920}},                     // a 3:4 tablet
        ScreenCase{1080, 1080, {}, 0.5625f, {1920, 1920}},                           // a square window
        ScreenCase{1920, 1080, {}, 0.5625f, {3413.33f, 1920}},                       // landscape
        ScreenCase{1170, 2532, {141, 0, 102, 0}, 1170.0f / 1080, {1080, 2337.23f}},  // notch
        ScreenCase{540, 960, {60, 0, 40, 0}, 860.0f / 1920, {540 * 1920 / 860.0f, 1920 * 960 / 860.0f}},
        ScreenCase{
            2532, 1170, {0, 141, 63, 141}, 1107.0f / 1920, {2532 * 1920 / 1107.0f, 1170 * 1920 / 1107.0f}}));

class AnchorTest : public testing::UiScene {
protected:
    // Returns a value, so it cannot use ASSERT; an element that is not found fails the test and
    // gives a default rectangle.
    FloatRect Bounds(RectTransform& rt) {
        auto node = UiLayout::Locate(rt.GetObject());
        EXPECT_TRUE(node);
        return node ? node->CanvasBounds() : FloatRect{};
    }
};

TEST_F(AnchorTest, ACornerAnchorMeasuresFromThatCorner) {
    // The top-left canvas corner is (-540, 960); adding (20, -30) puts the badge's top-left pivot
    // at (-520, 930), and 200 x 100 extends right and down from there.
    RectTransform& badge = Element("Badge", nullptr, {20, -30}, {200, 100}, {0, 1}, {0, 1});
    ExpectRect(Bounds(badge), {{-520, 830}, {-320, 930}});
    RectTransform& corner = Element("Corner", nullptr, {-10, 10}, {50, 40}, {1, 0}, {1, 0});
    ExpectRect(Bounds(corner), {{480, -950}, {530, -910}});
}

TEST_F(AnchorTest, StretchedElementsFollowTheirParentMinusSizeDelta) {
    // The panel spans (-200, 0) to (400, 400). A size of -40 on a stretched axis takes 20 off each
    // side, so inner runs from -180 to 380 across.
    RectTransform& panel = Element("Panel", nullptr, {100, 200}, {600, 400});
    RectTransform& inner = Element("Inner", &panel.GetObject(), {0, 0}, {-40, -40}, {0, 0});
    inner.anchorMax = {1, 1};
    ExpectRect(Bounds(inner), {{-180, 20}, {380, 380}});
    RectTransform& bar = Element("TopBar", &panel.GetObject(), {0, 0}, {0, 50}, {0, 1}, {0.5f, 1});
    bar.anchorMax = {1, 1};
    ExpectRect(Bounds(bar), {{-200, 350}, {400, 400}});

    panel.sizeDelta = {800, 400};  // the children follow at once
    ExpectRect(Bounds(inner), {{-280, 20}, {480, 380}});
}

TEST_F(AnchorTest, TheTransformsLocalPositionIsTheAnchoredPosition) {
    RectTransform& rt = Element("E", nullptr, {0, 0}, {100, 100}, {0, 1}, {0, 1});
    rt.SetAnchoredPosition({15, -25});
    EXPECT_EQ(rt.GetTransform().LocalPosition(), (Vec3{15, -25, 0}));
    // Moving the transform moves the element: the anchor corner (-540, 960) plus (40, -60) puts
    // its top-left at (-500, 900).
    rt.GetTransform().SetLocalPosition({40, -60, 0});  // what a tween does
    EXPECT_EQ(rt.AnchoredPosition(), (Vec2{40, -60}));
    ExpectRect(Bounds(rt), {{-500, 800}, {-400, 900}});
}

TEST_F(AnchorTest, ScaleAndRotationTurnAroundThePivot) {
    RectTransform& rt = Element("E", nullptr, {0, 0}, {100, 50}, {0.5f, 0.5f}, {0, 0});
    rt.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(Bounds(rt), {{0, 0}, {200, 100}});
    rt.GetTransform().SetLocalScale({1, 1, 1});
    // The pivot is the bottom-left corner. A quarter turn counterclockwise swings the 100 wide
    // side up and the 50 high side to the left, giving x -50 to 0 and y 0 to 100.
    rt.GetTransform().SetLocalRotation(90);
    ExpectRect(Bounds(rt), {{-50, 0}, {0, 100}});
}

TEST_F(AnchorTest, LocatingOneElementAgreesWithTheLayoutPass) {
    RectTransform& panel = Element("Panel", nullptr, {100, -300}, {500, 500}, {0.5f, 1}, {0.5f, 1});
    RectTransform& child = Element("Child", &panel.GetObject(), {30, 40}, {100, 60}, {0, 0}, {0, 0});
    std::vector<UiNode> nodes;
    UiLayout::Build(*canvas, nodes);
    // Canvas, panel and child, parents before children.
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].object, canvasObject);
    EXPECT_EQ(nodes[2].object, &child.GetObject());
    ExpectRect(nodes[2].CanvasBounds(), Bounds(child));
    ExpectRect(Bounds(child), {{-120, 200}, {-20, 260}});

    // An inactive parent takes its child out as well. Build replaces the vector's earlier
    // contents, so of the three nodes just the canvas is left.
    panel.GetObject().SetActive(false);
    UiLayout::Build(*canvas, nodes);
    EXPECT_EQ(nodes.size(), 1u);
    EXPECT_FALSE(UiLayout::Locate(child.GetObject()));
}

}  // namespace
}  // namespace engine

/*
 * Checks how a Camera turns screen pixels into world points and back, how it fits a minimum view
 * into the safe area, and which camera Camera::Main returns. Each test builds its own Engine and
 * adds cameras to its scene. Screen size and safe insets are static state in Screen, outside the
 * engine, so the parameterised fixtures put them back after each case.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// orthographicSize is half the visible height in world units: 960 pixels at size 5 show 10 units,
// 96 pixels per unit.
struct ViewCase {
    int width;
    int height;
    float orthographicSize;
    Vec3 cameraPosition;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// ViewCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << ", size " << c.orthographicSize;
}

class CameraViewTest : public ::testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override {
        Screen::SetSize(GetParam().width, GetParam().height);
        Object& object = engine_.GetScene().CreateObject("Main Camera");
        object.GetTransform().SetPosition(GetParam().cameraPosition);
        camera_ = &object.AddComponent<Camera>();
        camera_->orthographicSize = GetParam().orthographicSize;
    }
    // Screen outlives the fixture, so a size left behind would reach later tests in the same
    // process.
    void TearDown() override { Screen::SetSize(540, 960); }

    Engine engine_;
    // Borrowed from the scene of engine_; GoogleTest builds a new fixture, and so a new engine and
    // camera, for every test.
    Camera* camera_ = nullptr;
};

TEST_P(CameraViewTest, ScreenCornersAndCentreMapToTheViewEdges) {
    const ViewCase& c = GetParam();
    const float halfHeight = c.orthographicSize;
    // The width follows from the aspect ratio: 540x960 at size 5 gives 5 * 540 / 960 = 2.8125
    // units on either side of the eye.
    const float halfWidth = halfHeight * static_cast<float>(c.width) / static_cast<float>(c.height);
    const Vec3 eye = c.cameraPosition;

    const Vec3 centre = camera_->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 0});
    EXPECT_NEAR(centre.x, eye.x, 1e-4);
    EXPECT_NEAR(centre.y, eye.y, 1e-4);
    const Vec3 bottomLeft = camera_->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.x, eye.x - halfWidth, 1e-3);
    EXPECT_NEAR(bottomLeft.y, eye.y - halfHeight, 1e-3);
    // The far corner is (width, height), not width - 1: screen points are positions on a
    // continuous plane, so even the 1x1 screen has its centre at 0.5.
    const Vec3 topRight =
        camera_->ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), 0});
    EXPECT_NEAR(topRight.x, eye.x + halfWidth, 1e-3);
    EXPECT_NEAR(topRight.y, eye.y + halfHeight, 1e-3);
    EXPECT_EQ(camera_->PixelWidth(), c.width);
    EXPECT_EQ(camera_->PixelHeight(), c.height);
}

TEST_P(CameraViewTest, WorldToScreenUndoesScreenToWorld) {
    const ViewCase& c = GetParam();
    // Some points lie off the screen, such as y = 700 on a 540-pixel-high one, and one depth is
    // negative. They must still come back unchanged, so neither direction may clamp.
    for (Vec3 screen : {Vec3{0, 0, 0}, Vec3{12.5f, 700, 3}, Vec3{static_cast<float>(c.width), 1, -2},
                        Vec3{c.width * 0.75f, c.height * 0.25f, 10}}) {
        const Vec3 back = camera_->WorldToScreenPoint(camera_->ScreenToWorldPoint(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-2);
        EXPECT_NEAR(back.y, screen.y, 1e-2);
        EXPECT_NEAR(back.z, screen.z, 1e-4);
    }
    // A round trip would also pass if both directions shared one error, so this pins the formula
    // itself. With 960x540, size 8 and the eye at (3, -4), the scale is 540 / 16 = 33.75 and x
    // becomes -1.5 * 33.75 + 480 = 429.375.
    const Vec3 world{1.5f, -2.25f, 0};
    const Vec3 screen = camera_->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, (world.x - c.cameraPosition.x) * camera_->PixelsPerUnit() + c.width / 2.0f, 1e-2);
    EXPECT_NEAR(screen.y, (world.y - c.cameraPosition.y) * camera_->PixelsPerUnit() + c.height / 2.0f, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraViewTest,
                         ::testing::Values(ViewCase{540, 960, 5, {0, 0, -10}},
                                           ViewCase{1080, 1920, 100, {0, 0, -10}},
                                           ViewCase{960, 540, 8, {3, -4, 0}},
                                           ViewCase{720, 1600, 50, {-20, 35, -1}},
                                           ViewCase{1, 1, 1, {0, 0, 0}}));

// The play camera: a 108x192 view fitted inside the safe area and set on its bottom edge, so a
// taller screen shows more above the view, a wider one more at the sides, and a notch or a home
// indicator never covers the view.
struct FitCase {
    int width, height;
    ScreenInsets insets;
    // The smaller of safe width / 108 and safe height / 192, so that both dimensions of the view
    // fit.
    float pixelsPerUnit;
    FloatRect world;  // what the safe area shows, in world units
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " insets " << c.insets.top << "," << c.insets.bottom;
}

class CameraFitTest : public ::testing::TestWithParam<FitCase> {
protected:
    void TearDown() override {
        Screen::SetSize(540, 960);
        Screen::SetSafeInsets({});
    }
};

TEST_P(CameraFitTest, TheViewStaysWholeInsideTheSafeAreaOnItsBottomEdge) {
    const FitCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Screen::SetSafeInsets(c.insets);
    Engine engine;
    Camera& camera = engine.GetScene().CreateObject("Main Camera").AddComponent<Camera>();
    // Half of the 192-unit height, while minimumWidth is the whole width. On 360x840 the width
    // decides: 360 / 108 = 3.33 pixels per unit show 252 units of height, and anchoring at the
    // bottom puts them from -96 to 156.
    camera.orthographicSize = 96;
    camera.minimumWidth = 108;
    camera.anchorBottom = true;
    EXPECT_NEAR(camera.PixelsPerUnit(), c.pixelsPerUnit, 1e-3);
    const Vec3 low = camera.ScreenToWorldPoint(
        {static_cast<float>(c.insets.left), static_cast<float>(c.insets.bottom), 0});
    const Vec3 high = camera.ScreenToWorldPoint(
        {static_cast<float>(c.width - c.insets.right), static_cast<float>(c.height - c.insets.top), 0});
    EXPECT_NEAR(low.x, c.world.min.x, 1e-2);
    EXPECT_NEAR(low.y, c.world.min.y, 1e-2);
    EXPECT_NEAR(high.x, c.world.max.x, 1e-2);
    EXPECT_NEAR(high.y, c.world.max.y, 1e-2);
    const Affine2D toPixels = camera.WorldToRendererPixels();  // renderer pixels run top-down
    const Vec3 corner = toPixels.Apply({low.x, low.y, 0});
    EXPECT_NEAR(corner.x, c.insets.left, 1e-2);
    // The vertical axis flips here: with no insets on an 840-pixel-high screen, the bottom edge is
    // y = 0 for ScreenToWorldPoint but 840 for the renderer.
    EXPECT_NEAR(corner.y, c.height - c.insets.bottom, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraFitTest,
    ::testing::Values(
        FitCase{540, 960, {}, 5, {{-54, -96}, {54, 96}}},               // the reference 9:16
        FitCase{360, 840, {}, 360.0f / 108, {{-54, -96}, {54, 156}}},   // 9:21: taller above
        FitCase{768, 1024, {}, 1024.0f / 192, {{-72, -96}, {72, 96}}},  // 3:4: wider
        FitCase{1170,
                2532,
                {141, 0, 102, 0},
                1170.0f / 108,
                {{-54, -96}, {54, -96 + 2289 * 108.0f / 1170}}},  // a notch and a home bar
        FitCase{
            540, 960, {100, 0, 0, 0}, 860.0f / 192, {{-540 * 96.0f / 860, -96}, {540 * 96.0f / 860, 96}}}));

TEST(Camera, DepthIsAddedToTheCameraZ) {
    Screen::SetSize(540, 960);
    Engine engine;
    Object& object = engine.GetScene().CreateObject("cam");
    object.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    EXPECT_FLOAT_EQ(camera.ScreenToWorldPoint({540, 960, 0}).z, -10);
    // To reach the z = 0 plane a caller passes the camera's distance from it as depth: -10 + 10 =
    // 0.
    EXPECT_FLOAT_EQ(camera.ScreenToWorldPoint({540, 960, 10}).z, 0);
}

TEST(Camera, MainPrefersTheLiveCameraTaggedMainCamera) {
    Engine engine;
    // Main is static, so this also needs the cameras of engines destroyed by earlier tests to be
    // gone.
    EXPECT_EQ(Camera::Main(), nullptr);
    Object& first = engine.GetScene().CreateObject("first");
    Camera& plain = first.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &plain);

    Object& second = engine.GetScene().CreateObject("second");
    second.SetTag("MainCamera");
    Camera& tagged = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &tagged);

    // Switching off the object and disabling the component both take a camera out of the choice.
    // The tagged one goes first, to show the fall back to the untagged camera before none is left.
    second.SetActive(false);
    EXPECT_EQ(Camera::Main(), &plain);
    plain.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine

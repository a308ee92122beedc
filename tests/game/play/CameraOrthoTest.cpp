#include <gtest/gtest.h>

#include <ostream>

#include "game/play/CameraOrtho.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using _0_Quarrion::Scripts::CameraOrtho;

struct ScreenCase {
    int width, height;
    float halfWidth;  // world units, for a camera showing 100 units above and below its centre
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class CameraOrthoTest : public ::testing::TestWithParam<ScreenCase> {};

// The four walls and the backdrop, seen through `camera`.
CameraOrtho& Walls(engine::Scene& scene, engine::Camera& camera) {
    auto wall = [&](const char* name) { return engine::Ref<engine::Object>(&scene.CreateObject(name)); };
    auto& walls = scene.CreateObject("Walls").AddComponent<CameraOrtho>();
    walls.camera = &camera;
    walls.sideObstacleLeft = wall("Left");
    walls.sideObstacleRight = wall("Right");
    walls.sideObstacleTop = wall("Top");
    walls.sideObstacleBottom = wall("Bottom");
    walls.tintBg = &scene.CreateObject("Backdrop").AddComponent<engine::SpriteRenderer>();
    return walls;
}

TEST_P(CameraOrthoTest, WallsSitAtTheScreenEdgesAndTheBackdropFillsThePlayArea) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    engine::Engine engine;
    auto& scene = engine.GetScene();
    auto& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 100;
    CameraOrtho& walls = Walls(scene, camera);
    auto& line = walls.sideObstacleBottom->AddComponent<engine::SpriteRenderer>();
    engine.RunFrames(1);

    float w = GetParam().halfWidth;
    EXPECT_NEAR(walls.sideObstacleLeft->GetTransform().Position().x, -w, 1e-3f);
    EXPECT_NEAR(walls.sideObstacleRight->GetTransform().Position().x, w, 1e-3f);
    EXPECT_NEAR(walls.sideObstacleTop->GetTransform().Position().y, 70, 1e-3f);
    EXPECT_NEAR(walls.sideObstacleBottom->GetTransform().Position().y, -70, 1e-3f);
    EXPECT_NEAR(walls.x1, 2 * w, 1e-3f);
    EXPECT_NEAR(walls.y1, 140, 1e-3f);
    EXPECT_NEAR(walls.tintBg->size.x, 0.98f * 2 * w, 1e-3f);
    EXPECT_NEAR(line.size.y, 0.1f, 1e-6f);
    EXPECT_EQ(CameraOrtho::instance, &walls);
    engine::Screen::SetSize(540, 960);
}

// The half-width is 100 * width / height: 540 / 960 gives 56.25, 1080 / 2400 gives 45.
INSTANTIATE_TEST_SUITE_P(Phones, CameraOrthoTest,
                         ::testing::Values(ScreenCase{540, 960, 56.25f}, ScreenCase{1080, 2400, 45.0f},
                                           ScreenCase{768, 1024, 75.0f}));

// The game's own camera (a 108x192 view on the safe area's bottom edge): a taller screen lifts the
// top wall and keeps the bottom one, so the paddle keeps its place above it; the walls are built
// again when the window changes shape or a notch appears.
TEST(CameraOrtho, WallsFollowTheSafeAreaAndAreRebuiltWhenTheScreenChanges) {
    engine::Screen::SetSize(360, 840);
    engine::Engine engine;
    auto& scene = engine.GetScene();
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.orthographicSize = 96;
    camera.minimumWidth = 108;
    camera.anchorBottom = true;
    CameraOrtho& walls = Walls(scene, camera);
    engine.RunFrames(1);
    auto at = [](engine::Ref<engine::Object>& o) { return o->GetTransform().Position(); };
    EXPECT_NEAR(at(walls.sideObstacleLeft).x, -54, 1e-3f);
    EXPECT_NEAR(at(walls.sideObstacleRight).x, 54, 1e-3f);
    EXPECT_NEAR(at(walls.sideObstacleBottom).y, -66, 1e-3f);
    EXPECT_NEAR(at(walls.sideObstacleTop).y, 126, 1e-3f);  // 252 units shown, 60 more than 9:16
    EXPECT_NEAR(walls.y1, 192, 1e-3f);
    EXPECT_NEAR(walls.tintBg->GetTransform().Position().y, 30, 1e-3f);
    EXPECT_NEAR(at(walls.sideObstacleLeft).y, 30, 1e-3f);

    engine::Screen::SetSize(768, 1024);  // the window made a 3:4 tablet
    engine.RunFrames(1);
    EXPECT_NEAR(at(walls.sideObstacleRight).x, 72, 1e-3f);
    EXPECT_NEAR(at(walls.sideObstacleTop).y, 66, 1e-3f);
    EXPECT_NEAR(at(walls.sideObstacleBottom).y, -66, 1e-3f);

    engine::Screen::SetSize(390, 844);
    engine::Screen::SetSafeInsets({47, 0, 34, 0});  // a notch and a home indicator
    engine.RunFrames(1);
    const float ppu = 390.0f / 108;
    EXPECT_NEAR(at(walls.sideObstacleBottom).y, -66, 1e-3f);
    EXPECT_NEAR(at(walls.sideObstacleTop).y, -96 + (844 - 81) / ppu - 30, 1e-2f);
    EXPECT_NEAR(at(walls.sideObstacleRight).x, 54, 1e-3f);
    engine::Screen::SetSafeInsets({});
    engine::Screen::SetSize(540, 960);
}

}  // namespace

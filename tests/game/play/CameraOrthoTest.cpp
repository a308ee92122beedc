/*
 * Runs the wall layout at three window shapes and checks where the walls, the backdrop and the
 * play-area extents end up. Each case sets the window size first, wires a camera, four bare
 * objects and a backdrop into CameraOrtho, and reads the result after a single frame.
 */
#include <gtest/gtest.h>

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

class CameraOrthoTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraOrthoTest, WallsSitAtTheScreenEdgesAndTheBackdropFillsThePlayArea) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    engine::Engine engine;
    auto& scene = engine.GetScene();
    auto& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 100;
    auto wall = [&](const char* name) { return engine::Ref<engine::Object>(&scene.CreateObject(name)); };
    auto& walls = scene.CreateObject("Walls").AddComponent<CameraOrtho>();
    walls.camera = &camera;
    walls.sideObstacleLeft = wall("Left");
    walls.sideObstacleRight = wall("Right");
    walls.sideObstacleTop = wall("Top");
    walls.sideObstacleBottom = wall("Bottom");
    auto& line = walls.sideObstacleBottom->AddComponent<engine::SpriteRenderer>();
    walls.tintBg = &scene.CreateObject("Backdrop").AddComponent<engine::SpriteRenderer>();
    engine.RunFrames(1);

    float w = GetParam().halfWidth;
    EXPECT_NEAR(walls.sideObstacleLeft->GetTransform().Position().x, -w, 1e-3f);
    EXPECT_NEAR(walls.sideObstacleRight->GetTransform().Position().x, w, 1e-3f);
    // Height does not depend on the window's shape: with 100 units above the centre the walls sit
    // at 70 and -70 in each case, which makes y1 140.
    EXPECT_NEAR(walls.sideObstacleTop->GetTransform().Position().y, 70, 1e-3f);
    EXPECT_NEAR(walls.sideObstacleBottom->GetTransform().Position().y, -70, 1e-3f);
    EXPECT_NEAR(walls.x1, 2 * w, 1e-3f);
    EXPECT_NEAR(walls.y1, 140, 1e-3f);
    // The backdrop takes 98% of the full width, 110.25 units for a half-width of 56.25.
    EXPECT_NEAR(walls.tintBg->size.x, 0.98f * 2 * w, 1e-3f);
    EXPECT_NEAR(line.size.y, 0.1f, 1e-6f);
    EXPECT_EQ(CameraOrtho::instance, &walls);
    // The screen size is static and outlives this engine, so it is put back for whatever runs
    // next.
    engine::Screen::SetSize(540, 960);
}

// The half-width is 100 * width / height: 540 / 960 gives 56.25, 1080 / 2400 gives 45.
INSTANTIATE_TEST_SUITE_P(Phones, CameraOrthoTest,
                         ::testing::Values(ScreenCase{540, 960, 56.25f}, ScreenCase{1080, 2400, 45.0f},
                                           ScreenCase{768, 1024, 75.0f}));

}  // namespace

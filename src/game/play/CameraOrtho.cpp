/*
 * Derives the play area from the screen. AddCollider turns the top-right pixel into world units,
 * places the walls from it, then sizes the backdrop and the bottom line from where the walls ended
 * up. Each call starts from the current screen size, so repeating it accumulates nothing.
 */
#include "game/play/CameraOrtho.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

namespace _0_Quarrion::Scripts {
namespace {

void Place(engine::Ref<engine::Object>& wall, engine::Vec3 at) {
    if (wall) wall->GetTransform().SetPosition(at);
}

}  // namespace

void CameraOrtho::Describe(engine::ComponentDescriptor<CameraOrtho>& d) {
    d.Field("sideObstacleLeft", &CameraOrtho::sideObstacleLeft)
        .Field("sideObstacleRight", &CameraOrtho::sideObstacleRight)
        .Field("sideObstacleTop", &CameraOrtho::sideObstacleTop)
        .Field("sideObstacleBottom", &CameraOrtho::sideObstacleBottom)
        .Field("tintBg", &CameraOrtho::tintBg)
        .Field("camera", &CameraOrtho::camera)
        .Method("AddCollider", &CameraOrtho::AddCollider);
}

void CameraOrtho::OnDestroy() {
    // A newer CameraOrtho may already have taken `instance` in its Awake; that one is kept.
    if (instance == this) instance = nullptr;
}

void CameraOrtho::AddCollider() {
    engine::Camera* view = camera ? camera.Get() : engine::Camera::Main();
    if (!view) return;
    // The screen's top-right corner in world units: half the play area's width and height.
    _screenSize = view->ScreenToWorldPoint(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()), 0});
    float w = _screenSize.x;
    float h = _screenSize.y;
    Place(sideObstacleLeft, {-w, 0, 0});
    Place(sideObstacleRight, {w, 0, 0});
    // With h at 100 the walls sit at 70 and -70; the mirroring relies on a view centred on the
    // origin.
    Place(sideObstacleTop, {0, h - 30, 0});
    Place(sideObstacleBottom, {0, 30 - h, 0});
    // Twice one wall's coordinate spans both: w = 50 gives x1 = 100 and a backdrop 98 wide.
    x1 = 2 * (sideObstacleRight ? sideObstacleRight->GetTransform().Position().x : w);
    y1 = 2 * (sideObstacleTop ? sideObstacleTop->GetTransform().Position().y : h - 30);
    if (tintBg) tintBg->size = {0.98f * x1, y1};
    if (sideObstacleBottom) {
        if (auto* line = sideObstacleBottom->GetComponent<engine::SpriteRenderer>())
            line->size = {0.98f * x1, 0.1f};
    }
}

}  // namespace _0_Quarrion::Scripts

/*
 * Fits the walls, backdrop and bottom line of the play area to what the camera shows inside the
 * screen's safe area. Start builds the layout, and Update compares the screen's generation number
 * with the one last built for, so it repeats the work only after a change. AddCollider turns two
 * opposite corners into world points and derives the positions and sizes from them.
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
    // Another instance may have registered itself before this one is destroyed, and its
    // registration must survive.
    if (instance == this) instance = nullptr;
}

void CameraOrtho::Update() {
    if (builtFor_ != engine::Screen::Generation()) AddCollider();
}

void CameraOrtho::AddCollider() {
    builtFor_ = engine::Screen::Generation();
    engine::Camera* view = camera ? camera.Get() : engine::Camera::Main();
    if (!view) return;
    // The safe area's corners in world units; the top-right one is half the play area's width and
    // height when the camera looks at the field's middle.
    const engine::ScreenInsets in = engine::Screen::SafeInsets();
    _screenSize = view->ScreenToWorldPoint({static_cast<float>(engine::Screen::Width() - in.right),
                                            static_cast<float>(engine::Screen::Height() - in.top), 0});
    const engine::Vec3 low =
        view->ScreenToWorldPoint({static_cast<float>(in.left), static_cast<float>(in.bottom), 0});
    const float middleX = (low.x + _screenSize.x) * 0.5f;
    // The top and bottom walls sit 30 world units inside the safe area, the side walls right at
    // its edge. With corners at y -100 and 100 they stand at -70 and 70, which makes y1 140 and
    // middleY 0.
    const float top = _screenSize.y - 30, bottom = low.y + 30;
    const float middleY = (top + bottom) * 0.5f;
    Place(sideObstacleLeft, {low.x, middleY, 0});
    Place(sideObstacleRight, {_screenSize.x, middleY, 0});
    Place(sideObstacleTop, {middleX, top, 0});
    Place(sideObstacleBottom, {middleX, bottom, 0});
    x1 = _screenSize.x - low.x;
    y1 = top - bottom;
    if (tintBg) {
        tintBg->size = {0.98f * x1, y1};
        // Only x and y follow the field; the backdrop keeps its own z and so its depth.
        tintBg->GetTransform().SetPosition({middleX, middleY, tintBg->GetTransform().Position().z});
    }
    if (sideObstacleBottom) {
        if (auto* line = sideObstacleBottom->GetComponent<engine::SpriteRenderer>())
            line->size = {0.98f * x1, 0.1f};
    }
}

}  // namespace _0_Quarrion::Scripts

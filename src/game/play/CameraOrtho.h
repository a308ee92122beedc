#pragma once
// CameraOrtho: puts the four walls of the play area at the edges of the screen's safe area (as the
// play camera sees them) and sizes the play area's backdrop, so the field fits any phone's aspect
// ratio; it builds them again whenever the screen changes shape (a resized window, new insets).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace engine {
class Object;
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class CameraOrtho : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<CameraOrtho>& d);

    static inline CameraOrtho* instance = nullptr;

    engine::Ref<engine::Object> sideObstacleLeft;
    engine::Ref<engine::Object> sideObstacleRight;
    engine::Ref<engine::Object> sideObstacleTop;
    engine::Ref<engine::Object> sideObstacleBottom;
    engine::Ref<engine::SpriteRenderer> tintBg;
    float x1 = 0;
    float y1 = 0;
    engine::Ref<engine::Camera> camera;
    engine::Vec3 _screenSize;

    void Awake() override { instance = this; }
    void Start() override { AddCollider(); }
    void Update() override;
    void OnDestroy() override;

    void AddCollider();

private:
    unsigned builtFor_ = 0;  // the screen generation the walls were built for
};

}  // namespace _0_Quarrion::Scripts

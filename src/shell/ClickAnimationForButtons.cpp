/*
 * Attaches click animations by walking the whole subtree under its own object, once at start and
 * again whenever the scene's object count differs from the one recorded at the last walk.
 */
#include "shell/ClickAnimationForButtons.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "shell/UIButtonClickAnimation.h"

namespace {

bool AtFullSize(const engine::Transform& t) {
    const engine::Vec3 s = t.LocalScale();
    return s.x == 1 && s.y == 1 && s.z == 1;
}

}  // namespace

void ClickAnimationForButtons::Start() {
    objectsSeen_ = GetScene().ObjectCount();
    AttachUnder(GetTransform());
}

void ClickAnimationForButtons::Update() {
    if (GetScene().ObjectCount() == objectsSeen_) return;
    objectsSeen_ = GetScene().ObjectCount();
    AttachUnder(GetTransform());
}

void ClickAnimationForButtons::AttachUnder(engine::Transform& node) {
    engine::Object& object = node.GetObject();
    // Testing for an existing animation makes repeated walks harmless: a button gets at most one.
    if (object.GetComponent<engine::Button>() && !object.GetComponent<UIButtonClickAnimation>() &&
        AtFullSize(node)) {
        object.AddComponent<UIButtonClickAnimation>();
    }
    for (engine::Transform* child : node.Children()) AttachUnder(*child);
}

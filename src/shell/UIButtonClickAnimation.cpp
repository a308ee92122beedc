/*
 * Plays one press as two scale tweens on the same transform, both queued at once and kept apart by
 * a delay.
 */
#include "shell/UIButtonClickAnimation.h"

#include "platform/core/Object.h"
#include "platform/effects/SpriteAnimator.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

void UIButtonClickAnimation::OnEnable() {
    GetTransform().SetLocalScale({1, 1, 1});
}

void UIButtonClickAnimation::OnPointerDown(const engine::PointerEvent&) {
    // An animation on the button would fight the squash for its scale.
    if (auto* animator = GetObject().GetComponent<engine::SpriteAnimator>()) animator->SetEnabled(false);
    if (!engine::TweenSystem::Current()) return;
    engine::Transform& self = GetTransform();
    engine::Tween::ScaleTo(self, {0.85f, 0.85f, 0.7f}, kSquashSeconds)
        .SetEase(engine::Ease::Linear)
        .SetRealTime();
    // Starts as the squash ends, so within one press the two don't both drive the scale; the whole
    // answer takes 0.05 s.
    engine::Tween::ScaleTo(self, {1, 1, 1}, kSquashSeconds)
        .SetDelay(kSquashSeconds)
        .SetEase(engine::Ease::OutBounce)
        .SetRealTime();
}

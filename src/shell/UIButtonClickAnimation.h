#pragma once
// UIButtonClickAnimation: a button that answers the finger. When a pointer goes down on it, it
// squashes to (0.85, 0.85, 0.7) in 0.025 s and springs back to its full size over the next
// 0.025 s with a bounce. The tweens count real time, so the buttons of the pause page (where the
// game clock stands still) answer too. Enabling it sets the object's scale to (1, 1, 1).

#include "platform/core/Component.h"
#include "platform/ui/PointerListener.h"

class UIButtonClickAnimation : public engine::Component, public engine::PointerListener {
public:
    static constexpr float kSquashSeconds = 0.025f;

    void OnEnable() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
};

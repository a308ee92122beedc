/*
 * Advances an angle by game time each frame and derives the object's width from it and from the
 * scale saved in Start.
 */
#include "shell/Rotate.h"

#include <cmath>
#include <numbers>

#include "platform/core/Object.h"
#include "platform/time/Time.h"

void Rotate::Start() {
    angle = {0, 0, GetTransform().LocalRotation()};
    faceWidth_ = GetTransform().LocalScale().x;
}

void Rotate::Update() {
    angle.y += engine::Time::DeltaTime() * kDegreesPerSecond;
    engine::Transform& self = GetTransform();
    engine::Vec3 scale = self.LocalScale();
    // After 0.6 s the angle is 60 and the width half; past 90 it goes negative, which mirrors the
    // picture.
    scale.x = faceWidth_ * std::cos(angle.y * std::numbers::pi_v<float> / 180.0f);
    self.SetLocalScale(scale);
    self.SetLocalRotation(angle.z);
}

/*
 * Blends two angles as half-angle pairs (cos, sin), so that the shorter way round comes from a
 * sign test and needs no angle wrapping. Each frame Update refreshes both stored pairs, turns them
 * into degrees and passes them to BlendDegrees, which builds its own pairs again.
 */
#include "shell/UIRotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

void ToQuaternion(float degrees, float (&q)[2]) {
    q[0] = std::cos(degrees * kRadiansPerDegree * 0.5f);
    q[1] = std::sin(degrees * kRadiansPerDegree * 0.5f);
}

float ToDegrees(const float (&q)[2]) {
    return 2.0f * std::atan2(q[1], q[0]) / kRadiansPerDegree;
}

}  // namespace

void UIRotation::Describe(engine::ComponentDescriptor<UIRotation>& d) {
    d.Field("StartRotation", &UIRotation::StartRotation)
        .Field("EndRotation", &UIRotation::EndRotation)
        .Field("Speed", &UIRotation::Speed);
}

float UIRotation::BlendDegrees(float fromDegrees, float toDegrees, float t) {
    float a[2], b[2];
    ToQuaternion(fromDegrees, a);
    ToQuaternion(toDegrees, b);
    // q and -q are the same turn: take the one nearer `a` so the blend goes the shorter way.
    if (a[0] * b[0] + a[1] * b[1] < 0) {
        // From 350 to 10 degrees the dot product is cos 170, below 0, so b is negated; halfway the
        // blend then gives a full turn, the same as 0, and not 180.
        b[0] = -b[0];
        b[1] = -b[1];
    }
    t = std::clamp(t, 0.0f, 1.0f);
    float q[2] = {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t};
    const float length = std::hypot(q[0], q[1]);
    if (length < 1e-6f) return fromDegrees;
    q[0] /= length;
    q[1] /= length;
    return ToDegrees(q);
}

void UIRotation::CopyReferences() {
    // A missing reference keeps its last stored pair, at first (1, 0), which is 0 degrees.
    if (StartRotation) ToQuaternion(StartRotation->GetTransform().Rotation(), startRotValue);
    if (EndRotation) ToQuaternion(EndRotation->GetTransform().Rotation(), endRotValue);
}

void UIRotation::Start() {
    CopyReferences();
}

void UIRotation::Update() {
    CopyReferences();
    // A 0.02 s frame at Speed 10 gives weight 0.2: between 0 and 90 degrees the object stands near
    // 17.
    GetTransform().SetRotation(
        BlendDegrees(ToDegrees(startRotValue), ToDegrees(endRotValue), engine::Time::DeltaTime() * Speed));
}

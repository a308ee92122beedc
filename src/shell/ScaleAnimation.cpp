/*
 * Runs the pulse as a routine started on enabling and stopped by its stored id on disabling; each
 * enabling starts over, initial delay included. Pulse steps Blend once per frame, up and then
 * down, with time as the clock of the current half.
 */
#include "shell/ScaleAnimation.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"

namespace {

engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace

void ScaleAnimation::Describe(engine::ComponentDescriptor<ScaleAnimation>& d) {
    d.Field("startposition", &ScaleAnimation::startposition)
        .Field("endPosition", &ScaleAnimation::endPosition)
        .Field("delay", &ScaleAnimation::delay)
        .Field("speed", &ScaleAnimation::speed)
        .Field("AnimStartDelayTime", &ScaleAnimation::AnimStartDelayTime);
}

void ScaleAnimation::OnEnable() {
    if (engine::Engine* engine = GetScene().GetEngine())
        dummyCoroutine = engine->Routines().Start(*this, Pulse());
}

void ScaleAnimation::OnDisable() {
    if (engine::Engine* engine = GetScene().GetEngine()) engine->Routines().Stop(dummyCoroutine);
}

bool ScaleAnimation::Blend(engine::Vec3 from, engine::Vec3 to) {
    time += engine::Time::DeltaTime();
    // speed is the length of half a pulse in seconds: at 0.1 s with speed 0.4, ll is 0.25 and a
    // growing x is 1.025. Zero or less ends the half at once instead of dividing by zero.
    ll = speed > 0 ? time / speed : 1.0f;
    GetTransform().SetLocalScale(Lerp(from, to, ll));
    return ll >= 1.0f;
}

engine::Routine ScaleAnimation::Pulse() {
    co_await engine::WaitForSeconds{AnimStartDelayTime};
    for (;;) {
        time = 0;
        while (!Blend(startposition, endPosition)) co_await engine::NextFrame{};
        // The way back starts in the very frame that reached the top.
        time = 0;
        while (!Blend(endPosition, startposition)) co_await engine::NextFrame{};
        ll = 0;
        co_await engine::WaitForSeconds{delay};
    }
}

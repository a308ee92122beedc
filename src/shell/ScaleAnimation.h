#pragma once
// ScaleAnimation: a pulsing scale for buttons that want attention (the newest open level).
// It grows from the resting scale to the top of the pulse and back, rests, and repeats while
// enabled; switched off, it stops where it is.

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineRunner.h"

class ScaleAnimation : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<ScaleAnimation>& d);

    engine::Vec3 startposition{1, 1, 1};
    engine::Vec3 endPosition{1.1f, 1.1f, 1};
    engine::GameDuration delay = engine::GameSeconds(0.5);  // the rest between pulses
    float speed = 0.4f;
    float time = 0;
    float ll = 0;
    engine::RoutineId dummyCoroutine;
    engine::GameDuration AnimStartDelayTime;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Pulse();
    // One half of a pulse: blends the scale from `from` to `to` frame by frame.
    bool Blend(engine::Vec3 from, engine::Vec3 to);
};

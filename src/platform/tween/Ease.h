#pragma once
// Easing curves for tweens: the standard Penner set (in, out and in-out of quad, cubic, quart,
// quint, sine, expo, circ, back, elastic and bounce) plus linear and a spring. Each maps progress
// in 0..1 to a blend weight that starts at 0 and ends at 1; back, elastic and spring overshoot
// on the way, which is what makes popups feel springy.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring,
};

// The weight at progress t. t is clamped to 0..1, and the ends are exact: 0 gives 0, 1 gives 1.
float Evaluate(Ease ease, float t);

}  // namespace engine

#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;             // Penner's overshoot: about 10% past the target
constexpr float kBackInOut = kBack * 1.525f;  // the in-out curve overshoots by the same distance
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// The eases come in families of three (in, out, in-out) in the order of the enum, after Linear.
enum class Family { Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };
static_assert(static_cast<int>(Ease::InOutBounce) - static_cast<int>(Ease::InQuad) == 3 * 10 - 1,
              "Ease must list each family as in, out, in-out, in Family's order");

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The "in" curve of a family; the other two are mirrored from it. `backOvershoot` is only read by Back.
float In(Family family, float t, float backOvershoot) {
    switch (family) {
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Sine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Family::Expo:
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Family::Circ:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Family::Back:
            return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t;
        case Family::Elastic:
            if (t <= 0.0f) return 0.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod);
        case Family::Bounce:
            return 1.0f - OutBounce(1.0f - t);
    }
    return t;
}

// Penner's in-out elastic has its own period, so it is not a mirror of the "in" curve.
float InOutElastic(float t) {
    float wave = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
    return t < 0.5f ? -std::pow(2.0f, 20.0f * t - 10.0f) * wave / 2.0f
                    : std::pow(2.0f, -20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

// A damped wobble that settles on the target: quick, lively, no sharp corners.
float Spring(float t) {
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
           (1.0f + 1.2f * (1.0f - t));
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return t;
    if (ease == Ease::Spring) return Spring(t);
    if (ease == Ease::InOutElastic) return InOutElastic(t);

    int index = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
    auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0:
            return In(family, t, kBack);
        case 1:
            return 1.0f - In(family, 1.0f - t, kBack);
        default:
            return t < 0.5f ? In(family, 2.0f * t, kBackInOut) / 2.0f
                            : 1.0f - In(family, 2.0f - 2.0f * t, kBackInOut) / 2.0f;
    }
}

}  // namespace engine

#pragma once
// The one place where the game's world units meet Box2D's metres. Only the physics module's own
// .cpp files include this; game code never sees metres.

#include <box2d/b2_math.h>

#include <numbers>

#include "platform/core/Vector.h"

namespace engine {

// Box2D moves a body at most b2_maxTranslation (2 m) per step and is tuned for moving shapes of
// 0.1 to 10 m. At one metre per unit the fastest ball (110 units/s, 2.2 units per 0.02 s step)
// was silently held to 100 units/s. At half a metre per unit that ball travels 1.1 m a step, so
// everything up to 200 units/s keeps its speed exactly; a 0.9-unit brick is 0.45 m and a ball of
// radius 0.25 units still 0.125 m. A smaller factor would push small balls under 0.1 m and double
// Box2D's fixed polygon skin (0.01 m) in world units; a larger one eats the headroom under the cap.
inline constexpr float kMetresPerUnit = 0.5f;

// Bounces stay elastic down to a crawl; Box2D's default threshold (1 m/s, 2 units/s here) would
// stop a slow ball dead against a wall.
inline constexpr float kRestitutionThresholdMetres = 0.05f;

inline float ToMetres(float units) {
    return units * kMetresPerUnit;
}
inline b2Vec2 ToMetres(Vec2 units) {
    return {units.x * kMetresPerUnit, units.y * kMetresPerUnit};
}
inline float ToUnits(float metres) {
    return metres / kMetresPerUnit;
}
inline Vec2 ToUnits(b2Vec2 metres) {
    return {metres.x / kMetresPerUnit, metres.y / kMetresPerUnit};
}

inline float ToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
inline float ToDegrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace engine

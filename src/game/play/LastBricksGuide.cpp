/*
 * Bends a climbing ball's heading toward one of the last standing bricks. Ball::FixedUpdate passes
 * its velocity and miss count through Steer before setting the velocity; Steer stores nothing, so
 * one instance serves all balls.
 */
#include "game/play/LastBricksGuide.h"

#include <cmath>

#include "game/level/LevelGenerator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

engine::Vec2 Rotated(engine::Vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Radians from `from` to `to`, positive counter-clockwise, in [-pi, pi].
float Turn(engine::Vec2 from, engine::Vec2 to) {
    // Neither vector needs unit length, since atan2 depends only on the ratio and signs of the two
    // products.
    return std::atan2(from.x * to.y - from.y * to.x, engine::Vec2::Dot(from, to));
}

}  // namespace

void LastBricksGuide::Describe(engine::ComponentDescriptor<LastBricksGuide>& d) {
    d.Field("lastShare", &LastBricksGuide::lastShare)
        .Field("missedBounces", &LastBricksGuide::missedBounces)
        .Field("turnDegreesPerSecond", &LastBricksGuide::turnDegreesPerSecond)
        .Field("aheadDegrees", &LastBricksGuide::aheadDegrees);
}

void LastBricksGuide::Awake() {
    Instance = this;
}

engine::Vec2 LastBricksGuide::Steer(engine::Vec2 position, engine::Vec2 velocity, int bouncesWithoutBrick,
                                    float seconds) const {
    // A ball on its way down lands where the player has read it would.
    const LevelGenerator* level = LevelGenerator::Instance.Get();
    if (bouncesWithoutBrick < missedBounces || velocity.y <= 0 || !level ||
        !level->AtMostShareStanding(lastShare))
        return velocity;
    // The search starts at the widest angle allowed, so a brick outside it never matches, and each
    // match narrows the limit for the rest.
    float nearest = aheadDegrees * kDegToRad;
    bool found = false;
    for (const engine::Ref<engine::Object>& brick : level->colorCellsList) {
        if (!brick || !brick->ActiveInHierarchy()) continue;
        const engine::Vec3 at = brick->GetTransform().Position();
        const float turn = Turn(velocity, engine::Vec2{at.x, at.y} - position);
        if (std::abs(turn) <= std::abs(nearest)) {
            nearest = turn;
            found = true;
        }
    }
    if (!found) return velocity;
    const float most = turnDegreesPerSecond * kDegToRad * seconds;
    // At 20 degrees per second a step of 0.02 s turns at most 0.4 degrees either way; a brick 0.1
    // degrees off the heading gets just 0.1, so the ball does not swing past it.
    return Rotated(velocity, std::fmax(-most, std::fmin(most, nearest)));
}

}  // namespace _0_Quarrion::Scripts

#pragma once
// Rotate: a constant spin about the vertical axis at 100 degrees per second of game time, as a
// coin turning on its edge; it stops while the game is paused. Seen face on in 2D, a turn about
// y shows as the width following the cosine of the angle; the turn about z is kept as it is.

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    engine::Vec3 angle;  // Euler angles in degrees

    void Start() override;
    void Update() override;

private:
    float faceWidth_ = 1;  // the x scale seen face on
};

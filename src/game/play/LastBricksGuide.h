#pragma once
// LastBricksGuide: sits on the level object. Once only the last few bricks of the picture stand,
// a ball that has bounced a while without breaking one leans gently toward the standing brick
// nearest its heading, as long as it climbs and that brick lies ahead of it. The speed stays what
// it was and the bounces off the paddle and the walls keep their own rules: only the heading
// between two contacts bends, a few degrees each step, and never past the line to the brick.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace _0_Quarrion::Scripts {

class LastBricksGuide : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<LastBricksGuide>& d);
    static inline engine::Ref<LastBricksGuide> Instance;

    float lastShare = 0.05f;          // guides while at most this share of the level's bricks stand
    int missedBounces = 3;            // bounces without a brick before a ball is guided
    float turnDegreesPerSecond = 20;  // how fast a guided ball's heading turns
    float aheadDegrees = 25;          // a brick further off the heading than this draws nothing

    void Awake() override;
    // The velocity a ball at `position` flying `velocity` takes for the next `seconds`, having
    // bounced `bouncesWithoutBrick` times since it last broke a brick.
    engine::Vec2 Steer(engine::Vec2 position, engine::Vec2 velocity, int bouncesWithoutBrick,
                       float seconds) const;
};

}  // namespace _0_Quarrion::Scripts

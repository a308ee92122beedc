#pragma once
// LastBricksBeacon: sits on the level object. When only a few bricks of the picture are left (a
// count, or a share of the picture's bricks) and some time has gone by without the player finding
// them, the remaining bricks pulse toward a bright colour so they are easy to spot: the darker ones
// toward white, the ones already light toward a warm gold, so that none fades into the dark play
// field. Only their colour changes: their size, place and collider stay as they are, and no rule
// of play changes.

#include <map>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace engine {
class SpriteRenderer;
}

namespace _0_Quarrion::Scripts {

class LastBricksBeacon : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<LastBricksBeacon>& d);

    int fewBricks = 10;      // at most this many breakable bricks left,
    float lastShare = 0;     // or at most this share of the level's breakable bricks
    float afterSeconds = 8;  // seconds of game time spent with that few before the pulse starts
    float pulseSeconds = 1;  // one pulse, there and back
    float strength = 0.6f;   // how far toward the glow at the height of a pulse, 0..1
    engine::Color darkBrickGlow{1, 1, 1, 1};           // what a brick that is not light pulses toward
    engine::Color lightBrickGlow{1, 0.76f, 0.16f, 1};  // what a light brick pulses toward

    void Update() override;
    bool Pulsing() const { return pulsing_; }

private:
    void Pulse();

    float fewFor_ = 0;  // game seconds with few bricks left
    float phase_ = 0;
    bool pulsing_ = false;
    std::map<engine::SpriteRenderer*, engine::Color> picture_;  // each pulsing brick's own colour
};

}  // namespace _0_Quarrion::Scripts

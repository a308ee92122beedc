#pragma once
// LastBricksBeacon: sits on the level object. When only a few bricks of the picture are left (a
// count, or a share of the picture's bricks) and some time has gone by without the player finding
// them, the remaining bricks pulse toward white (dark toward the light, light ones toward the
// dark) so they are easy to spot. Only their colour changes: their size, place and collider stay
// as they are, and no rule of play changes.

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
    float strength = 0.6f;   // how far toward the other end of the brightness scale, 0..1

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

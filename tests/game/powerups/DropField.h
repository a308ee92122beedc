#pragma once
// The play field with the drop generator: a pickups node holding a PowerupBehaviour wired to the
// level and the paddle and filled from the shipped pickup templates, a bottom wall that swallows
// balls, the game scene's layer rules for pickups, and a scripted random source.

#include <memory>
#include <vector>

#include "game/play/PlayField.h"
#include "game/powerups/PowerupBehaviour.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/ScriptedRandom.h"

namespace _0_Quarrion::Scripts::powerup_tests {

using PowerUp = PowerUpType::PowerUp;

inline constexpr int kPickupLayer = 10;
inline constexpr int kPaddleLayer = 11;
inline constexpr int kBottomLayer = 12;
inline constexpr float kBottomY = play_tests::kPaddleY - 10;

class DropField : public play_tests::PlayField {
public:
    DropField();
    ~DropField() override;

    // Makes the pools, as the first frame of the scene does.
    void MakePools() { Frames(1); }
    // A brick broken by a ball at `at`: counted, then rolled, as the ball does.
    engine::Object& Break(engine::Vec3 at = {0, 0, 0});
    // The kinds of the switched-on pickups, in the order they sit under the pickups node.
    std::vector<PowerUp> Falling() const;
    // A switched-on pickup of `kind`, or null.
    engine::Object* FallingOne(PowerUp kind) const;
    // Extra balls in the holder, so that it holds `count` in all.
    void FillHolder(int count);

    engine::ScopedRandom random_{std::make_unique<engine::ScriptedRandom>()};
    engine::ScriptedRandom& script_ = static_cast<engine::ScriptedRandom&>(random_.Installed());
    int keysBefore_ = PowerupBehaviour::CountForSpawningKey;
    engine::Object* pickups_ = nullptr;
    engine::Object* bottom_ = nullptr;
    PowerupBehaviour* drops_ = nullptr;
};

}  // namespace _0_Quarrion::Scripts::powerup_tests

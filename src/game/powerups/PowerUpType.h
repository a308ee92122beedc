#pragma once
// PowerUpType: sits on every falling pickup and says what it is. It falls straight down at its
// authored speed; reaching the bottom wall (shield up or not) switches it off and puts a pooled
// pickup back in its queue for the next drop.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace _0_Quarrion::Scripts {

class PowerUpType : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<PowerUpType>& d);

    enum class PowerUp : int {
        PlusThree = 0,
        MultiplyThree = 1,
        PaddleSizeIncr = 2,
        EnableBottomCollider = 3,
        star = 4,
        Heart = 5,
        TNT = 6,
        PaddleSizeShrink = 7,
        Bomb = 8,
        DeletePixel = 9,
    };
    static constexpr int kKinds = 10;

    PowerUp myPowerUpType = PowerUp::PlusThree;
    float fallSpeed = 0;  // world units per second

    // Every drop switches the pickup on where the brick was: it starts falling from there.
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
};

// The member's name as declared ("PlusThree", "star"); throws std::out_of_range outside the table.
const char* NameOf(PowerUpType::PowerUp kind);

struct PickupCounts {
    int dropped = 0;
    int caught = 0;
};

// Counts per kind for this run of the game, for the run's report; never saved.
struct PickupTally {
    static inline std::array<PickupCounts, PowerUpType::kKinds> kinds{};
    static inline PickupCounts keys{};

    // Throws std::out_of_range for a value outside the table.
    static PickupCounts& Of(PowerUpType::PowerUp kind);
    static void Reset();
};

}  // namespace _0_Quarrion::Scripts

template <>
struct engine::FieldCodec<_0_Quarrion::Scripts::PowerUpType::PowerUp> {
    using PowerUp = _0_Quarrion::Scripts::PowerUpType::PowerUp;
    static void Read(const nlohmann::json& value, LoadContext& ctx, PowerUp& out);
};

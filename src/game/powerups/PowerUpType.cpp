/*
 * Gives a pickup its downward speed whenever it is switched on and takes it out of play at the
 * bottom wall, lowering the shared drop counters on the way. The same kind value also selects a
 * name, a tally slot and a ring, and template loading matches its text against those names.
 */
#include "game/powerups/PowerUpType.h"

#include <stdexcept>
#include <string>

#include "game/powerups/PowerupBehaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace _0_Quarrion::Scripts {
namespace {

using PowerUp = PowerUpType::PowerUp;

// Indexed by the enum's number, so the order must match the declaration: TNT is 6 and stands
// seventh.
constexpr const char* kNames[PowerUpType::kKinds] = {
    "PlusThree", "MultiplyThree",    "PaddleSizeIncr", "EnableBottomCollider", "star", "Heart",
    "TNT",       "PaddleSizeShrink", "Bomb",           "DeletePixel",
};

// Guards both tables against a number cast to the enum from outside 0 to 9.
int IndexOf(PowerUp kind) {
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= PowerUpType::kKinds) {
        throw std::out_of_range("no power-up kind " + std::to_string(index));
    }
    return index;
}

}  // namespace

void PowerUpType::Describe(engine::ComponentDescriptor<PowerUpType>& d) {
    d.Field("myPowerUpType", &PowerUpType::myPowerUpType).Field("fallSpeed", &PowerUpType::fallSpeed);
}

const char* NameOf(PowerUp kind) {
    return kNames[IndexOf(kind)];
}

PickupCounts& PickupTally::Of(PowerUp kind) {
    return kinds[static_cast<size_t>(IndexOf(kind))];
}

void PickupTally::Reset() {
    kinds = {};
    keys = {};
}

void PowerUpType::OnEnable() {
    // Set on every enable because pickups are reused: a fallSpeed of 3 gives a velocity of (0,
    // -3).
    if (auto* body = GetObject().GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, -fallSpeed});
}

void PowerUpType::OnTriggerEnter(engine::Collider2D& other) {
    const engine::Object& hit = other.GetObject();
    // The bottom wall is "Untagged" while the shield is up; pickups leave play there all the same.
    if (!hit.CompareTag("Kill") && !hit.CompareTag("Untagged")) return;
    GetObject().SetActive(false);
    PowerupBehaviour* drops = PowerupBehaviour::instance.Get();
    if (!drops) return;
    drops->powerUpCount -= 1;
    drops->multiplierCount -= 1;
    // QueueOf gives null for kinds without a ring, such as Heart; those are only switched off.
    if (auto* queue = drops->QueueOf(myPowerUpType)) queue->push_back(&GetObject());
}

}  // namespace _0_Quarrion::Scripts

// Templates name the kind as declared ("PlusThree"); its number is accepted too.
void engine::FieldCodec<_0_Quarrion::Scripts::PowerUpType::PowerUp>::Read(const nlohmann::json& value,
                                                                          LoadContext& ctx, PowerUp& out) {
    using _0_Quarrion::Scripts::PowerUpType;
    // Both 4 and "star" give star. Anything else, such as 10 or 4.0, matches no kind and reaches
    // Fail with out unchanged.
    for (int i = 0; i < PowerUpType::kKinds; ++i) {
        const auto kind = static_cast<PowerUp>(i);
        if ((value.is_number_integer() && value.get<int>() == i) ||
            (value.is_string() && value.get<std::string>() == NameOf(kind))) {
            out = kind;
            return;
        }
    }
    ctx.Fail("expected a power-up kind such as \"PlusThree\", got " + engine::Excerpt(value));
}

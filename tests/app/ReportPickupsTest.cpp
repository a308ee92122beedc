// The run's report counts the pickups of every kind: how many fell and how many were caught.

#include <gtest/gtest.h>

#include "app/Report.h"
#include "game/powerups/PowerUpType.h"
#include "platform/core/Engine.h"

namespace {

using _0_Quarrion::Scripts::PickupTally;
using PowerUp = _0_Quarrion::Scripts::PowerUpType::PowerUp;

TEST(ReportPickups, EveryKindAndTheKeysAreListedByNameWithTheirCounts) {
    // The tallies are static and shared by the whole test process: cleared here so that earlier
    // counts don't leak in, and again once the report is copied, so that these don't leak out.
    PickupTally::Reset();
    PickupTally::Of(PowerUp::MultiplyThree) = {5, 2};
    PickupTally::Of(PowerUp::star) = {3, 1};
    PickupTally::keys = {1, 1};
    engine::Engine engine;
    const nlohmann::json pickups = BuildReport(engine, 0)["pickups"];
    PickupTally::Reset();
    // Kinds that never fell are listed too, with zeros, as DeletePixel shows. Keys have a counter
    // of their own beside the PowerUp kinds.
    EXPECT_EQ(pickups.size(), 11u);
    EXPECT_EQ(pickups["MultiplyThree"], (nlohmann::json{{"dropped", 5}, {"caught", 2}}));
    EXPECT_EQ(pickups["star"], (nlohmann::json{{"dropped", 3}, {"caught", 1}}));
    EXPECT_EQ(pickups["DeletePixel"], (nlohmann::json{{"dropped", 0}, {"caught", 0}}));
    EXPECT_EQ(pickups["Key"], (nlohmann::json{{"dropped", 1}, {"caught", 1}}));
}

}  // namespace

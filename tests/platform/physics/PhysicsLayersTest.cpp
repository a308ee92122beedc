/*
 * Pins down the layer table behind collision filtering: which pairs of layers meet, what the
 * layers are called, and how names and numbers become bit masks. Each test builds its own table,
 * so no pair or name carries over. Setters and pair queries throw on a layer outside 0 to 31,
 * while name and mask lookups answer with "", -1 or 0.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/physics/PhysicsLayers.h"

namespace engine {
namespace {

TEST(PhysicsLayers, EverythingCollidesUntilToldOtherwise) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.CollisionMask(0), PhysicsLayers::kAllLayers);
    layers.SetLayerCollision(9, 9, false);
    layers.SetLayerCollision(3, 31, false);
    EXPECT_FALSE(layers.GetLayerCollision(9, 9));
    EXPECT_FALSE(layers.GetLayerCollision(31, 3)) << "symmetric";
    EXPECT_TRUE(layers.GetLayerCollision(3, 30));
    // Switching off 3 with 31 clears bit 31 in layer 3's mask and leaves the other 31 bits set.
    EXPECT_EQ(layers.CollisionMask(3), PhysicsLayers::kAllLayers & ~(1u << 31));
    layers.SetLayerCollision(31, 3, true);
    EXPECT_TRUE(layers.ShouldCollide(3, 31));
}

TEST(PhysicsLayers, NamesAndMasks) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.LayerToName(0), "Default");
    for (int layer = 1; layer < PhysicsLayers::kCount; ++layer) {
        EXPECT_EQ(layers.LayerToName(layer), "") << "the scene names layer " << layer << ", not the engine";
    }
    EXPECT_EQ(layers.NameToLayer("Cell"), -1);
    layers.SetLayerName(8, "Cell");
    EXPECT_EQ(layers.NameToLayer("Cell"), 8);
    EXPECT_EQ(layers.LayerToName(12), "");
    EXPECT_EQ(layers.LayerToName(40), "");
    EXPECT_EQ(layers.NameToLayer("Ball"), -1);
    EXPECT_EQ(layers.NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    layers.SetLayerName(9, "Ball");
    EXPECT_EQ(layers.NameToLayer("Ball"), 9);
    // A name that no layer carries adds no bit, so the result is 256 | 512 = 768.
    EXPECT_EQ(layers.GetMask({"Cell", "Ball", "Nothing"}), (1u << 8) | (1u << 9));
    EXPECT_EQ(PhysicsLayers::MaskOf(31), 1u << 31);
    EXPECT_EQ(PhysicsLayers::MaskOf(-1), 0u);
}

TEST(PhysicsLayers, LayersOutsideTheRangeAreRefused) {
    PhysicsLayers layers;
    EXPECT_THROW(layers.SetLayerCollision(32, 0, false), std::out_of_range);
    EXPECT_THROW(layers.GetLayerCollision(0, -1), std::out_of_range);
    EXPECT_THROW(layers.SetLayerName(-3, "x"), std::out_of_range);
}

}  // namespace
}  // namespace engine

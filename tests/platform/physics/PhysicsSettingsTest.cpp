#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

TEST(PhysicsSettings, TheSceneNamesLayersAndSetsWhichPairsMeet) {
    engine::Engine engine;
    engine::PhysicsWorld world;
    engine::SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(R"({"objects": [
        {"name": "Physics", "components": [{"type": "PhysicsSettings",
            "layerNames": [[9, "Ball"], [10, "Pickup"], [11, "Paddle"]],
            "ignoredPairs": [[9, 9]],
            "onlyWith": [[10, 11], [10, 12]], "substeps": 3, "continuous": false}]}]})"),
                                   "physics.json");
    EXPECT_EQ(world.Substeps(), 3);
    EXPECT_FALSE(world.Continuous());
    const engine::PhysicsLayers& layers = world.Layers();
    EXPECT_EQ(layers.NameToLayer("Ball"), 9);
    EXPECT_FALSE(layers.GetLayerCollision(9, 9));
    EXPECT_TRUE(layers.GetLayerCollision(9, 8)) << "balls still break bricks";
    EXPECT_TRUE(layers.GetLayerCollision(10, 11));
    EXPECT_TRUE(layers.GetLayerCollision(12, 10));
    EXPECT_FALSE(layers.GetLayerCollision(10, 8));
    EXPECT_FALSE(layers.GetLayerCollision(10, 10));
}

TEST(PhysicsSettings, ALayerOutsideTheRangeIsAnErrorNamingThePlace) {
    engine::Engine engine;
    engine::PhysicsWorld world;
    try {
        engine::SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(R"({"objects": [
            {"name": "Physics", "components": [{"type": "PhysicsSettings", "ignoredPairs": [[9, 40]]}]}]})"),
                                       "physics.json");
        FAIL() << "expected an error";
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(
            e.what(),
            "physics.json: Physics: PhysicsSettings.ignoredPairs: a layer is a number from 0 to 31, got 40");
    }
}

}  // namespace

/*
 * Loads small inline scenes with a PhysicsSettings component and checks either what reaches the
 * PhysicsWorld or the exact text of the LoadError. Each test creates the world before the load and
 * never passes it to the loader; the settings arrive there all the same. Messages run from the
 * file to the object, then the component and field, then the reason, so the tests compare them
 * whole.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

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
    // The two onlyWith entries for layer 10 add up, leaving it 11 and 12, and the order in which
    // the layers are asked makes no difference.
    EXPECT_TRUE(layers.GetLayerCollision(12, 10));
    EXPECT_FALSE(layers.GetLayerCollision(10, 8));
    // Layer 10 is not among its own onlyWith partners, so two objects on it do not meet either.
    EXPECT_FALSE(layers.GetLayerCollision(10, 10));
}

// Pairs may name their layers from the table, which may come after them in the file.
TEST(PhysicsSettings, PairsNameTheirLayersFromTheTable) {
    engine::Engine engine;
    engine::PhysicsWorld world;
    engine::SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(R"({"objects": [
        {"name": "Physics", "components": [{"type": "PhysicsSettings",
            "ignoredPairs": [["Ball", "Ball"], ["Default", 12]],
            "onlyWith": [["Pickup", "Paddle"]],
            "layerNames": [[9, "Ball"], [10, "Pickup"], [11, "Paddle"]]}]}]})"),
                                   "physics.json");
    const engine::PhysicsLayers& layers = world.Layers();
    EXPECT_FALSE(layers.GetLayerCollision(9, 9));
    // "Default" is missing from this table but still resolves, as layer 0 has that name from the
    // start. A pair may also mix a name with a number.
    EXPECT_FALSE(layers.GetLayerCollision(0, 12));
    // onlyWith narrows the first layer of the pair, not the second: Pickup loses Ball, while
    // Paddle keeps it.
    EXPECT_TRUE(layers.GetLayerCollision(9, 11)) << "balls still meet the paddle";
    EXPECT_TRUE(layers.GetLayerCollision(10, 11));
    EXPECT_FALSE(layers.GetLayerCollision(10, 9)) << "pickups meet the paddle only";
}

// "Ball" resolves and "Paddle" does not; one unknown name is enough to refuse the load, and the
// message quotes it.
TEST(PhysicsSettings, APairNamingALayerTheTableLacksIsAnErrorNamingThePlace) {
    engine::Engine engine;
    engine::PhysicsWorld world;
    try {
        engine::SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(R"({"objects": [
            {"name": "Physics", "components": [{"type": "PhysicsSettings",
                "layerNames": [[9, "Ball"]], "onlyWith": [["Ball", "Paddle"]]}]}]})"),
                                       "physics.json");
        FAIL() << "expected an error";
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(
            e.what(),
            "physics.json: Physics: PhysicsSettings.onlyWith: no layer is named \"Paddle\" in layerNames");
    }
}

TEST(PhysicsSettings, ALayerOutsideTheRangeIsAnErrorNamingThePlace) {
    engine::Engine engine;
    engine::PhysicsWorld world;
    try {
        engine::SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(R"({"objects": [
            {"name": "Physics", "components": [{"type": "PhysicsSettings", "ignoredPairs": [[9, 40]]}]}]})"),
                                       "physics.json");
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // sees errors from the load alone.
        FAIL() << "expected an error";
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(
            e.what(),
            "physics.json: Physics: PhysicsSettings.ignoredPairs: a layer is a number from 0 to 31, got 40");
    }
}

// A layer table that names one layer twice, or two layers alike, would leave a lookup by name
// finding a layer nobody meant; the load stops at the entry instead.
struct BadLayerTable {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // JSON text, parsed inside the test, so that a case can also hold a table of the wrong shape.
    const char* layerNames;
    // The part of the error after the file, object and field, which are the same for all cases.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const BadLayerTable& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsSettingsLayerTable : public ::testing::TestWithParam<BadLayerTable> {};

TEST_P(PhysicsSettingsLayerTable, ABadEntryIsAnErrorNamingTheFileAndTheEntry) {
    engine::Engine engine;
    engine::PhysicsWorld world;
    // In nlohmann's brace lists, a list made up of pairs that start with a string becomes an
    // object and other lists become arrays. The extra braces around the object and the component
    // therefore make arrays of one.
    const nlohmann::json scene = {{"objects",
                                   {{{"name", "Physics"},
                                     {"components",
                                      {{{"type", "PhysicsSettings"},
                                        {"layerNames", nlohmann::json::parse(GetParam().layerNames)}}}}}}}};
    try {
        engine::SceneLoader::LoadScene(engine.GetScene(), scene, "physics.json");
        FAIL() << "expected an error";
    } catch (const engine::LoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("physics.json: Physics: PhysicsSettings.layerNames: ") + GetParam().message);
    }
    // This covers the good entries before the bad one too: in LayerNamedTwice, entry 2 names layer
    // 9 "Ball" and entry 3 is refused, yet "Ball" is not found.
    EXPECT_EQ(world.Layers().NameToLayer("Ball"), -1) << "nothing of a refused table is applied";
}

// Entry numbers in the messages count from 1. The two Default cases fail at their first entry
// because layer 0 is already named before the table is read. When both the layer and the name are
// taken, as in SameEntryTwice, the layer is reported.
INSTANTIATE_TEST_SUITE_P(
    Entries, PhysicsSettingsLayerTable,
    ::testing::Values(
        BadLayerTable{"LayerNamedTwice", R"([[8, "Cell"], [9, "Ball"], [9, "Pickup"]])",
                      R"(entry 3, [9, "Pickup"]: that layer is already named "Ball")"},
        BadLayerTable{"NameGivenTwice", R"([[9, "Ball"], [10, "Ball"]])",
                      R"(entry 2, [10, "Ball"]: that name is already layer 9)"},
        BadLayerTable{"SameEntryTwice", R"([[9, "Ball"], [9, "Ball"]])",
                      R"(entry 2, [9, "Ball"]: that layer is already named "Ball")"},
        BadLayerTable{"DefaultElsewhere", R"([[4, "Default"]])",
                      R"(entry 1, [4, "Default"]: that name is already layer 0)"},
        BadLayerTable{"DefaultRenamed", R"([[0, "Floor"]])",
                      R"(entry 1, [0, "Floor"]: that layer is already named "Default")"},
        BadLayerTable{"EmptyName", R"([[8, "Cell"], [9, ""]])", R"(entry 2, [9, ""]: the name is empty)"},
        BadLayerTable{"LayerOutOfRange", R"([[32, "Ball"]])", "a layer is a number from 0 to 31, got 32"},
        BadLayerTable{"NameFirst", R"([["Ball", 9]])", R"(a layer name is [layer, "Name"], got ["Ball", 9])"},
        BadLayerTable{"NotAList", R"({"Ball": 9})",
                      R"(expected a list of [layer, "Name"], got {"Ball": 9})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The component lists the program registers at start-up: every type a shipped scene or template
// names is on one of them, and registering again (as each test program's main does after the
// game's) changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/Components.h"
#include "platform/core/ComponentRegistry.h"

namespace {

namespace fs = std::filesystem;

void CollectTypes(const nlohmann::json& node, std::set<std::string>& types) {
    if (node.is_object()) {
        if (auto components = node.find("components"); components != node.end() && components->is_array()) {
            for (const auto& component : *components) {
                if (component.is_object() && component.contains("type") && component["type"].is_string()) {
                    types.insert(component["type"].get<std::string>());
                }
            }
        }
        for (const auto& [key, value] : node.items()) CollectTypes(value, types);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTypes(value, types);
    }
}

TEST(ComponentsTest, EveryTypeTheShippedScenesAndTemplatesNameIsRegistered) {
    RegisterComponents();
    int filesRead = 0;
    std::set<std::string> named;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(PB_SOURCE_ASSETS) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::set<std::string> types;
            CollectTypes(nlohmann::json::parse(in), types);
            for (const std::string& type : types) {
                EXPECT_NE(engine::ComponentRegistry::Instance().Find(type), nullptr)
                    << folder << "/" << entry.path().filename().string() << " names component type \"" << type
                    << "\", which no component list registers";
            }
            named.insert(types.begin(), types.end());
            ++filesRead;
        }
    }
    EXPECT_GE(filesRead, 5);
    // The game's own types as well as the engine's are among them.
    EXPECT_TRUE(named.count("Ball") && named.count("UIManager") && named.count("Rigidbody2D"));
}

TEST(ComponentsTest, RegisteringAgainChangesNothing) {
    RegisterComponents();
    const engine::ComponentType* ball = engine::ComponentRegistry::Instance().Find("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_NO_THROW(RegisterComponents());
    EXPECT_EQ(engine::ComponentRegistry::Instance().Find("Ball"), ball);
    EXPECT_TRUE(ball->HasField("speed"));
    EXPECT_TRUE(ball->HasMethod("FireBall"));
}

}  // namespace

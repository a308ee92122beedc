#pragma once
// How the game scene asks its physics world to solve a step (its PhysicsSettings), read from the
// shipped scene file, so the benchmarks solve their worlds the way the game does.

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/physics/PhysicsWorld.h"

namespace bench {

struct StepSolving {
    int substeps = 1;
    bool continuous = true;
    bool gridCircles = false;
};

inline StepSolving SceneSolving() {
    std::ifstream in(std::string(PB_SOURCE_ASSETS) + "/scenes/InGame.json");
    StepSolving solving;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        if (node.is_object() && node.value("type", "") == "PhysicsSettings") {
            solving.substeps = node.value("substeps", 1);
            solving.continuous = node.value("continuous", true);
            solving.gridCircles = node.value("gridCircles", false);
        }
        if (node.is_structured())
            for (const auto& child : node) visit(child);
    };
    visit(nlohmann::json::parse(in));
    return solving;
}

// Sets `world` up as the game scene does.
inline void SolveAsTheScene(engine::PhysicsWorld& world) {
    const StepSolving solving = SceneSolving();
    world.SetSubsteps(solving.substeps);
    world.SetContinuous(solving.continuous);
    world.SetGridCircles(solving.gridCircles);
}

}  // namespace bench

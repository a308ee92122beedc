#pragma once
// The end-of-run summary that --report writes as JSON: the scene, frames and clocks.

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

nlohmann::json BuildReport(engine::Engine& engine, double wallSeconds);

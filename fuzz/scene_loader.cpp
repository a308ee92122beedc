// Fuzzes the scene and template loader: the input is a scene file whose optional "templates"
// object holds template files by name ({"templates": {"A": {...}}, "objects": [...]}); names not
// given there come from the shipped assets/templates. Loading either builds the objects or fails
// with an error naming the file and place, never crashes, recurses without end or hangs.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Components.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Template.h"

namespace {

engine::Engine& FuzzEngine() {
    static engine::Engine* made = [] {
        engine::AssetPath::SetRoot(PB_SOURCE_ASSETS);
        RegisterComponents();
        return new engine::Engine();
    }();
    return *made;
}

void DestroyEverything(engine::Scene& scene) {
    std::vector<engine::Object*> roots = scene.Roots();
    for (engine::Object* root : roots) scene.Destroy(*root);
    scene.FlushDestroyed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    engine::Engine& engine = FuzzEngine();
    engine::TemplateLibrary& templates = engine::TemplateLibrary::Instance();
    templates.Clear();
    if (document.is_object() && document.contains("templates")) {
        if (document["templates"].is_object()) {
            for (auto& [name, root] : document["templates"].items()) templates.Add(name, root);
        }
        document.erase("templates");
    }
    try {
        engine::SceneLoader::LoadScene(engine.GetScene(), document, "fuzz.json");
    } catch (const std::exception&) {
        // The game logs a scene that cannot be built and ends the run.
    }
    DestroyEverything(engine.GetScene());
    return 0;
}

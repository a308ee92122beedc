// Fuzzes the scene and template loader: the input is a scene file whose optional "templates"
// object holds template files by name ({"templates": {"A": {...}}, "objects": [...]}); names not
// given there come from the shipped assets/templates. Loading either builds the objects or fails
// with an error naming the file and place, never crashes, recurses without end or hangs; a scene
// that builds then runs a few frames with physics, tweens and the event system, so the start-up
// code of every component it holds (Awake, Start, the first Updates) is fuzzed too.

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
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"

namespace {

engine::Engine& FuzzEngine() {
    static engine::Engine* made = [] {
        engine::AssetPath::SetRoot(PB_SOURCE_ASSETS);
        engine::Screen::SetSize(540, 960);
        RegisterComponents();
        auto* engine = new engine::Engine();
        engine->AddSystem(*new engine::PhysicsWorld());
        engine->AddSystem(*new engine::TweenSystem());
        engine->AddSystem(*new engine::EventSystem());
        return engine;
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
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefs>());
    try {
        engine::SceneLoader::LoadScene(engine.GetScene(), document, "fuzz.json");
        engine.RunFrames(3);
    } catch (const std::exception&) {
        // The game logs a scene that cannot be built and ends the run.
    }
    DestroyEverything(engine.GetScene());
    return 0;
}

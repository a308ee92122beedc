#include "platform/physics/PhysicsSettings.h"

#include <map>

#include "platform/core/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

const bool kRegistered = RegisterComponent<PhysicsSettings>("PhysicsSettings", [](auto& d) {
    d.Field("layerNames", &PhysicsSettings::layerNames)
        .Field("ignoredPairs", &PhysicsSettings::ignoredPairs)
        .Field("onlyWith", &PhysicsSettings::onlyWith)
        .Field("substeps", &PhysicsSettings::substeps)
        .Field("continuous", &PhysicsSettings::continuous)
        .Field("gridCircles", &PhysicsSettings::gridCircles);
});

int ReadLayer(const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() >= PhysicsLayers::kCount) {
        ctx.Fail("a layer is a number from 0 to 31, got " + Excerpt(value));
    }
    return value.get<int>();
}

}  // namespace

void FieldCodec<LayerName>::Read(const nlohmann::json& value, LoadContext& ctx, LayerName& out) {
    if (!value.is_array() || value.size() != 2 || !value[1].is_string()) {
        ctx.Fail("a layer name is [layer, \"Name\"], got " + Excerpt(value));
    }
    out = {ReadLayer(value[0], ctx), value[1].get<std::string>()};
}

void FieldCodec<LayerPair>::Read(const nlohmann::json& value, LoadContext& ctx, LayerPair& out) {
    if (!value.is_array() || value.size() != 2) ctx.Fail("a layer pair is [a, b], got " + Excerpt(value));
    out = {ReadLayer(value[0], ctx), ReadLayer(value[1], ctx)};
}

void PhysicsSettings::Apply() const {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        Log::Error("physics: " + GetObject().Path() + ": no physics world to apply the layer settings to");
        return;
    }
    world->SetSubsteps(substeps);
    world->SetContinuous(continuous);
    world->SetGridCircles(gridCircles);
    PhysicsLayers& layers = world->Layers();
    for (const LayerName& entry : layerNames) layers.SetLayerName(entry.layer, entry.name);
    for (const LayerPair& pair : ignoredPairs) layers.SetLayerCollision(pair.a, pair.b, false);
    std::map<int, std::vector<int>> partners;
    for (const LayerPair& pair : onlyWith) partners[pair.a].push_back(pair.b);
    for (const auto& [layer, allowed] : partners) {
        for (int other = 0; other < PhysicsLayers::kCount; ++other) {
            bool keep = std::find(allowed.begin(), allowed.end(), other) != allowed.end();
            layers.SetLayerCollision(layer, other, keep);
        }
    }
}

}  // namespace engine

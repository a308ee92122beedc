/*
 * Reads a scene's layer names, layer pairs and solver options from JSON and pushes them into the
 * current PhysicsWorld. Reading checks the name table for clashes and defers pair sides given as
 * names until the table can be searched. Apply then sets the solver options, the names, the
 * ignored pairs and last the onlyWith lists, which override the pairs before them.
 */
#include "platform/physics/PhysicsSettings.h"

#include <map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

int ReadLayer(const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_number_integer() || value.get<int>() < 0 || value.get<int>() >= PhysicsLayers::kCount) {
        ctx.Fail("a layer is a number from 0 to 31, got " + Excerpt(value));
    }
    return value.get<int>();
}

LayerName ReadLayerName(const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_array() || value.size() != 2 || !value[1].is_string()) {
        ctx.Fail("a layer name is [layer, \"Name\"], got " + Excerpt(value));
    }
    return {ReadLayer(value[0], ctx), value[1].get<std::string>()};
}

// One side of a layer pair: a number, or a name from the same component's layerNames, looked up
// once the whole file is read (the table may come after the pairs).
void ReadPairSide(const nlohmann::json& value, LoadContext& ctx, int& out) {
    if (!value.is_string()) {
        out = ReadLayer(value, ctx);
        return;
    }
    // The object is fetched now because the lambda runs later, when the context may have gone on
    // to another one. The lambda also writes through a reference to the pair's field, so that pair
    // must stay at the same address until the deferred calls have run.
    const Object* object = ctx.CurrentObject();
    ctx.Defer([&ctx, &out, object, name = value.get<std::string>()] {
        const PhysicsSettings* settings = object ? object->GetComponent<PhysicsSettings>() : nullptr;
        // A missing object or component ends in -1 too, so it fails with the same message as an
        // unknown name.
        out = settings ? settings->layerNames.Find(name) : -1;
        if (out < 0) ctx.Fail("no layer is named \"" + name + "\" in layerNames");
    });
}

}  // namespace

int LayerNames::Find(const std::string& name) const {
    if (name == PhysicsLayers::kDefaultName) return 0;
    for (const LayerName& entry : entries) {
        if (entry.name == name) return entry.layer;
    }
    return -1;
}

void PhysicsSettings::Describe(ComponentDescriptor<PhysicsSettings>& d) {
    d.Field("layerNames", &PhysicsSettings::layerNames)
        .Field("ignoredPairs", &PhysicsSettings::ignoredPairs)
        .Field("onlyWith", &PhysicsSettings::onlyWith)
        .Field("substeps", &PhysicsSettings::substeps)
        .Field("continuous", &PhysicsSettings::continuous)
        .Field("gridCircles", &PhysicsSettings::gridCircles);
}

void FieldCodec<LayerNames>::Read(const nlohmann::json& value, LoadContext& ctx, LayerNames& out) {
    if (!value.is_array()) ctx.Fail("expected a list of [layer, \"Name\"], got " + Excerpt(value));
    // Both maps start with layer 0 as "Default", so [0, "Walls"] is refused for its layer and [3,
    // "Default"] for its name.
    std::map<int, std::string> byLayer{{0, PhysicsLayers::kDefaultName}};
    std::map<std::string, int> byName{{PhysicsLayers::kDefaultName, 0}};
    out.entries.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        LayerName entry = ReadLayerName(value[i], ctx);
        const std::string place = "entry " + std::to_string(i + 1) + ", " + Excerpt(value[i]) + ": ";
        if (entry.name.empty()) ctx.Fail(place + "the name is empty");
        if (auto named = byLayer.find(entry.layer); named != byLayer.end()) {
            ctx.Fail(place + "that layer is already named \"" + named->second + "\"");
        }
        if (auto used = byName.find(entry.name); used != byName.end()) {
            ctx.Fail(place + "that name is already layer " + std::to_string(used->second));
        }
        // The maps copy the name before the entry is moved into the list; after the move it could
        // be empty.
        byLayer[entry.layer] = entry.name;
        byName[entry.name] = entry.layer;
        out.entries.push_back(std::move(entry));
    }
}

void FieldCodec<LayerPair>::Read(const nlohmann::json& value, LoadContext& ctx, LayerPair& out) {
    if (!value.is_array() || value.size() != 2) ctx.Fail("a layer pair is [a, b], got " + Excerpt(value));
    ReadPairSide(value[0], ctx, out.a);
    ReadPairSide(value[1], ctx, out.b);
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
    for (const LayerName& entry : layerNames.entries) layers.SetLayerName(entry.layer, entry.name);
    for (const LayerPair& pair : ignoredPairs) layers.SetLayerCollision(pair.a, pair.b, false);
    // Gathers the partners of each layer first, because the loop below rewrites that layer's whole
    // row. With [10, 8] and [10, 11], layer 10 keeps 8 and 11 and loses the other 30, itself
    // included. Handling each pair alone would let the second one switch 8 off again.
    std::map<int, std::vector<int>> partners;
    for (const LayerPair& pair : onlyWith) partners[pair.a].push_back(pair.b);
    // The matrix is symmetric and the map runs in ascending order, so a pair of two restricted
    // layers is settled by the higher one. With [10, 12] and [12, 8], layer 12 comes last and
    // switches 10 off.
    for (const auto& [layer, allowed] : partners) {
        for (int other = 0; other < PhysicsLayers::kCount; ++other) {
            bool keep = std::find(allowed.begin(), allowed.end(), other) != allowed.end();
            layers.SetLayerCollision(layer, other, keep);
        }
    }
}

}  // namespace engine

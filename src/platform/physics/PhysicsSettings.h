#pragma once
// PhysicsSettings: the scene's authored physics: the layers' names, which pairs never touch
// (balls pass through balls; pickups meet only the paddle and the bottom wall) and how a step is
// solved. Applied to the current physics world when the component wakes, so a scene brings its own.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace engine {

struct LayerName {
    int layer = 0;
    std::string name;
};

// The scene's layer table: [[8, "Bricks"], [9, "Balls"], ...]. Each name is used once, each layer
// named once, and no layer but 0 is called "Default", so a name always finds the layer meant.
struct LayerNames {
    std::vector<LayerName> entries;

    // The layer of that name (0 for "Default"); -1 when the table has none.
    int Find(const std::string& name) const;
};

// [a, b]: two layers, each a number or a name from the same component's layerNames.
struct LayerPair {
    int a = 0;
    int b = 0;
};

class PhysicsSettings : public Component {
public:
    static void Describe(ComponentDescriptor<PhysicsSettings>& d);

    LayerNames layerNames;
    std::vector<LayerPair> ignoredPairs;
    // Layers that collide only with the listed ones (for pickups); applied after ignoredPairs.
    std::vector<LayerPair> onlyWith;
    // How each physics step is solved (see PhysicsWorld::SetSubsteps).
    int substeps = 1;
    bool continuous = true;
    // Balls moved by the grid solver (see PhysicsWorld::SetGridCircles).
    bool gridCircles = false;

    void Awake() override { Apply(); }
    void Apply() const;
};

template <>
struct FieldCodec<LayerNames> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, LayerNames& out);
};

template <>
struct FieldCodec<LayerPair> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, LayerPair& out);
};

}  // namespace engine

#pragma once
// PhysicsSettings: the scene's authored physics layers: their names and which pairs never touch
// (balls pass through balls; pickups meet only the paddle and the bottom wall). Applied to the
// current physics world when the component wakes, so a scene brings its own matrix.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace engine {

struct LayerName {
    int layer = 0;
    std::string name;
};

struct LayerPair {
    int a = 0;
    int b = 0;
};

class PhysicsSettings : public Component {
public:
    std::vector<LayerName> layerNames;
    std::vector<LayerPair> ignoredPairs;
    // Layers that collide only with the listed ones (for pickups); applied after ignoredPairs.
    std::vector<LayerPair> onlyWith;

    void Awake() override { Apply(); }
    void Apply() const;
};

template <>
struct FieldCodec<LayerName> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, LayerName& out);
};

template <>
struct FieldCodec<LayerPair> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, LayerPair& out);
};

}  // namespace engine

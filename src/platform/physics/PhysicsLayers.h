#pragma once
// PhysicsLayers: the 32 physics layers an object can sit on, their names and the collision matrix
// that says which layers touch. Only layer 0 has a name of its own ("Default"); a scene names the
// others and sets the matrix (PhysicsSettings), and game code finds its layers by those names. One
// set belongs to each PhysicsWorld.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr const char* kDefaultName = "Default";  // layer 0's

    // Every layer collides with every other; layer 0 is named "Default", the rest are unnamed.
    PhysicsLayers();

    // Symmetric. Throws std::out_of_range for a layer outside 0..31. Pairs that are already
    // touching keep their contact; the change applies to pairs that come within reach afterwards,
    // so set the matrix up before play starts. The same holds for an object of a static collider
    // moved to another layer; a moving body's new layer is applied before the next step.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;
    // Bit n is set when `layer` collides with layer n.
    uint32_t CollisionMask(int layer) const;
    // Unchecked: both layers must be in 0..31. Called for every new pair of shapes.
    bool ShouldCollide(int a, int b) const { return (matrix_[a] >> b) & 1u; }

    // "" for an unnamed layer or one outside 0..31.
    const std::string& LayerToName(int layer) const;
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Throws std::out_of_range for a layer outside 0..31.
    void SetLayerName(int layer, std::string name);

    static uint32_t MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    // The mask of the named layers; unknown names add nothing.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<uint32_t, kCount> matrix_;
    std::array<std::string, kCount> names_;
};

}  // namespace engine

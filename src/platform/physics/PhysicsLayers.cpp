/*
 * Keeps a 32-by-32 collision table as one bit mask per layer, beside a table of layer names.
 * Setters and mask reads check their layers and throw, while name lookups answer with an empty
 * string or -1 instead.
 */
#include "platform/physics/PhysicsLayers.h"

#include <stdexcept>

namespace engine {
namespace {

void CheckLayer(int layer, const char* where) {
    if (layer < 0 || layer >= PhysicsLayers::kCount) {
        throw std::out_of_range(std::string(where) + ": layer " + std::to_string(layer) +
                                " is outside 0..31");
    }
}

}  // namespace

PhysicsLayers::PhysicsLayers() {
    matrix_.fill(kAllLayers);
    names_[0] = kDefaultName;
}

// Both layers are checked before either row changes, so a bad one leaves the matrix as it was.
// Each pair is stored twice: for 8 and 9, bit 9 of row 8 and bit 8 of row 9.
void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
    CheckLayer(a, "PhysicsLayers::SetLayerCollision");
    CheckLayer(b, "PhysicsLayers::SetLayerCollision");
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool PhysicsLayers::GetLayerCollision(int a, int b) const {
    CheckLayer(a, "PhysicsLayers::GetLayerCollision");
    CheckLayer(b, "PhysicsLayers::GetLayerCollision");
    return ShouldCollide(a, b);
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
    CheckLayer(layer, "PhysicsLayers::CollisionMask");
    return matrix_[layer];
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    static const std::string kNone;
    return layer >= 0 && layer < kCount ? names_[layer] : kNone;
}

// Unnamed layers hold empty strings, so without the early return an empty name would match one of
// them. If two layers share a name, the lower number wins.
int PhysicsLayers::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[i] == name) return i;
    }
    return -1;
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    CheckLayer(layer, "PhysicsLayers::SetLayerName");
    names_[layer] = std::move(name);
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace engine

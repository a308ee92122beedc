#pragma once
// WorldPass: the world's sprites through the main camera: the cached layer and the uncached
// sprites, by sorting order (ties in the order they went live). Without a main camera nothing of
// the world is drawn. Render phase only.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/CachedSpriteLayer.h"
#include "platform/render/RenderPass.h"

namespace engine {

class Camera;
class SpriteRenderer;

class WorldPass : public RenderPass {
public:
    void Prepare(SpriteBatch& batch) override;
    void Draw(SpriteBatch& batch) override;

    const CachedSpriteLayer& Layer() const { return layer_; }

private:
    std::optional<Color> Ground(const Camera& camera) const;

    CachedSpriteLayer layer_;
    std::vector<SpriteRenderer*> order_;       // Live() in drawing order
    uint64_t orderGeneration_ = ~uint64_t{0};  // Live()'s generation when order_ was taken
};

}  // namespace engine

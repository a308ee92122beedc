#pragma once
// CachedSpriteLayer: the cached sprites (SpriteRenderer::cached, the brick grid) drawn into one
// screen-sized render target, copied to the frame every frame. The target is redrawn only when
// the set of cached sprites changes, when one of them is moved, resized, re-tinted, re-sorted or
// given another sprite, or when the view (camera or screen size) changes. Render phase only.

#include <memory>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace engine {

class Camera;
class SpriteBatch;
class SpriteRenderer;

class CachedSpriteLayer {
public:
    // Redraws the target if anything drawn in it changed; returns whether it did.
    bool Refresh(SpriteBatch& batch, const Camera& camera);
    // Flushes the batch, then copies the layer over the frame.
    void Draw(SpriteBatch& batch);

    bool Empty() const { return drawnCount_ == 0; }
    // Where the layer sits among uncached sprites: at the lowest sorting order of its sprites,
    // below uncached sprites of that same order.
    int SortingOrder() const { return sortingOrder_; }
    // Times the target was redrawn since this layer was made.
    int RedrawCount() const { return redraws_; }

private:
    bool NeedsRedraw(Renderer& renderer, const Affine2D& view) const;
    void Redraw(SpriteBatch& batch, const Affine2D& view);

    std::unique_ptr<RenderTarget> target_;
    uint64_t listVersion_ = 0;
    Affine2D view_{};
    std::vector<SpriteRenderer*> order_;
    size_t drawnCount_ = 0;
    int sortingOrder_ = 0;
    int redraws_ = 0;
    bool targetFailed_ = false;  // the backend gave no target: the sprites are drawn each frame
};

}  // namespace engine

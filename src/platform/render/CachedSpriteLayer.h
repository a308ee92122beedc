#pragma once
// CachedSpriteLayer: the cached sprites (SpriteRenderer::cached, the brick grid) drawn into one
// screen-sized render target whose inked part (where its sprites have been) is copied to the frame
// every frame. When a few of them change
// (a brick broken, hidden, moved, re-tinted, resized or given another sprite) only the pixels
// they covered and now cover are repainted; a new view (camera or screen size), a new sorting
// order or many changes at once redraw the whole target. When nothing of the world is drawn below
// the layer, its target is painted on the frame's background colour instead of on transparency:
// its pixels are then opaque, which the software renderer copies at a third of the cost of
// translucent ones (the play field's translucent backdrop is in the layer). A target whose pixels
// the renderer lost (a new backend, a device reset) is made again and redrawn. Render phase only.

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

namespace engine {

class Camera;
class SpriteBatch;
class SpriteRenderer;

class CachedSpriteLayer {
public:
    // More changed sprites than this in one frame redraw the whole layer instead of patching.
    static constexpr size_t kMaxPatchedSprites = 64;

    // Brings the target up to date with the cached sprites; returns whether it drew anything.
    bool Refresh(SpriteBatch& batch, const Camera& camera);
    // What the target is painted on: `ground` (the frame's background, opaque), or transparency
    // when empty; a change redraws the whole target.
    void SetGround(SpriteBatch& batch, std::optional<Color> ground);
    // Flushes the batch, then copies the layer over the frame (replacing its pixels when the layer
    // lies on the background, blending otherwise).
    void Draw(SpriteBatch& batch);

    bool Empty() const { return order_.empty(); }
    // Where the layer sits among uncached sprites: at the lowest sorting order of its sprites,
    // below uncached sprites of that same order.
    int SortingOrder() const { return sortingOrder_; }
    // Times the whole target was redrawn, and times a part of it was repainted.
    int RedrawCount() const { return redraws_; }
    // The part of the target that is copied to the frame: every pixel its sprites have covered
    // since the whole target was last redrawn.
    const IntRect& InkedArea() const { return inked_; }
    int PatchCount() const { return patches_; }

private:
    bool TargetFits(const Renderer& renderer) const;
    void Redraw(SpriteBatch& batch, const Affine2D& view);
    void Patch(SpriteBatch& batch, const Affine2D& view, const std::vector<SpriteRenderer*>& changed,
               std::vector<FloatRect> dirty);
    void Paint(SpriteBatch& batch, const Affine2D& view, const std::vector<IntRect>& areas);
    void Remember(SpriteRenderer& sprite, const Affine2D& view);
    void Ink(const FloatRect& box);

    std::unique_ptr<RenderTarget> target_;
    bool targetFailed_ = false;      // the backend gave no target: the sprites are drawn each frame
    uint64_t targetGeneration_ = 0;  // the renderer's, when the target was made
    Affine2D view_{};
    std::optional<Color> ground_;
    std::vector<SpriteRenderer*> order_;  // drawing order of the sprites in the layer
    int sortingOrder_ = 0;
    IntRect inked_{};  // target pixels any sprite has covered since the last redraw
    int redraws_ = 0;
    int patches_ = 0;
};

}  // namespace engine

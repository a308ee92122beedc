#include "platform/render/WorldPass.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

void WorldPass::Prepare(SpriteBatch& batch) {
    SpriteRenderer::ApplyCachedFlags();
    Camera* camera = Camera::Main();
    if (!camera) return;
    // Before the refresh, so a first drawing is made on the right ground; after it again, for the
    // rare frame in which the layer's own sorting order moved.
    layer_.SetGround(batch, Ground(*camera));
    layer_.Refresh(batch, *camera);
    layer_.SetGround(batch, Ground(*camera));
}

// The layer lies on the background itself unless an uncached sprite draws below it.
std::optional<Color> WorldPass::Ground(const Camera& camera) const {
    const auto& live = SpriteRenderer::Live();
    const bool bottom = std::none_of(live.begin(), live.end(), [&](const SpriteRenderer* sprite) {
        return sprite->sortingOrder < layer_.SortingOrder();
    });
    const Color background = camera.backgroundColor;
    if (!bottom) return std::nullopt;
    return Color{background.r, background.g, background.b, 1};
}

void WorldPass::Draw(SpriteBatch& batch) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Affine2D view = camera->WorldToRendererPixels();
    const auto drawsBefore = [](const SpriteRenderer* p, const SpriteRenderer* q) {
        return p->sortingOrder != q->sortingOrder ? p->sortingOrder < q->sortingOrder
                                                  : p->LiveSerial() < q->LiveSerial();
    };
    // The same sprites as last frame are mostly in the same order: a look along them is cheaper
    // than sorting a thousand balls again, and a sorting order changed since sorts them anew.
    if (orderGeneration_ != SpriteRenderer::LiveGeneration()) {
        const auto& live = SpriteRenderer::Live();
        order_.assign(live.begin(), live.end());
        orderGeneration_ = SpriteRenderer::LiveGeneration();
        std::sort(order_.begin(), order_.end(), drawsBefore);
    } else if (!std::is_sorted(order_.begin(), order_.end(), drawsBefore)) {
        std::sort(order_.begin(), order_.end(), drawsBefore);
    }
    bool layerPending = !layer_.Empty();
    for (const SpriteRenderer* sprite : order_) {
        if (layerPending && sprite->sortingOrder >= layer_.SortingOrder()) {
            layer_.Draw(batch);
            layerPending = false;
        }
        sprite->Draw(batch, view);
    }
    if (layerPending) layer_.Draw(batch);
}

}  // namespace engine

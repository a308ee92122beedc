/*
 * Merges the cached layer, drawn as one piece, into the sorted run of uncached sprites. Prepare
 * comes before Draw in a frame: it first settles which list each renderer is in, then refreshes
 * the layer from that.
 */
#include "platform/render/WorldPass.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

void WorldPass::Prepare(SpriteBatch& batch) {
    SpriteRenderer::ApplyCachedFlags();
    if (Camera* camera = Camera::Main()) layer_.Refresh(batch, *camera);
}

void WorldPass::Draw(SpriteBatch& batch) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    const Affine2D view = camera->WorldToRendererPixels();
    const auto& live = SpriteRenderer::Live();
    order_.assign(live.begin(), live.end());
    std::sort(order_.begin(), order_.end(), [](const SpriteRenderer* p, const SpriteRenderer* q) {
        return p->sortingOrder != q->sortingOrder ? p->sortingOrder < q->sortingOrder
                                                  : p->LiveSerial() < q->LiveSerial();
    });
    bool layerPending = !layer_.Empty();
    for (const SpriteRenderer* sprite : order_) {
        // The layer goes in ahead of the first sprite at or above its order: with the layer at 5
        // and sprites at 3, 5 and 7, the drawing runs 3, layer, 5, 7.
        if (layerPending && sprite->sortingOrder >= layer_.SortingOrder()) {
            layer_.Draw(batch);
            layerPending = false;
        }
        sprite->Draw(batch, view);
    }
    if (layerPending) layer_.Draw(batch);
}

}  // namespace engine

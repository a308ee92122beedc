#include "platform/render/CachedSpriteLayer.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {

bool SameView(const Affine2D& p, const Affine2D& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

bool DrawsBefore(const SpriteRenderer* p, const SpriteRenderer* q) {
    if (p->sortingOrder != q->sortingOrder) return p->sortingOrder < q->sortingOrder;
    return p->LiveSerial() < q->LiveSerial();
}

bool FitsScreen(const RenderTarget* target, const Renderer& renderer) {
    return target && target->Width() == renderer.Width() && target->Height() == renderer.Height();
}

}  // namespace

bool CachedSpriteLayer::NeedsRedraw(Renderer& renderer, const Affine2D& view) const {
    if (!targetFailed_ && !FitsScreen(target_.get(), renderer)) return true;
    if (listVersion_ != SpriteRenderer::CachedListVersion() || !SameView(view, view_)) return true;
    for (const SpriteRenderer* sprite : SpriteRenderer::LiveCached()) {
        if (!(sprite->CurrentLook() == sprite->drawn_)) return true;
    }
    return false;
}

bool CachedSpriteLayer::Refresh(SpriteBatch& batch, const Camera& camera) {
    const Affine2D view = camera.WorldToRendererPixels();
    if (!NeedsRedraw(batch.GetRenderer(), view)) return false;
    Redraw(batch, view);
    return true;
}

void CachedSpriteLayer::Redraw(SpriteBatch& batch, const Affine2D& view) {
    Renderer& renderer = batch.GetRenderer();
    if (!targetFailed_ && !FitsScreen(target_.get(), renderer)) {
        target_ = renderer.CreateTarget(renderer.Width(), renderer.Height());
        targetFailed_ = target_ == nullptr;
    }
    const auto& live = SpriteRenderer::LiveCached();
    order_.assign(live.begin(), live.end());
    std::sort(order_.begin(), order_.end(), DrawsBefore);
    listVersion_ = SpriteRenderer::CachedListVersion();
    view_ = view;
    drawnCount_ = order_.size();
    sortingOrder_ = order_.empty() ? 0 : order_.front()->sortingOrder;
    for (SpriteRenderer* sprite : order_) sprite->drawn_ = sprite->CurrentLook();
    if (!target_) return;  // no offscreen target on this backend: Draw draws the sprites directly
    batch.Flush();
    batch.SetClip(std::nullopt);
    renderer.SetTarget(target_.get(), true);
    for (SpriteRenderer* sprite : order_) sprite->Draw(batch, view);
    batch.Flush();
    renderer.SetTarget(nullptr, false);
    ++redraws_;
}

void CachedSpriteLayer::Draw(SpriteBatch& batch) {
    if (Empty()) return;
    if (!target_) {
        for (SpriteRenderer* sprite : order_) sprite->Draw(batch, view_);
        return;
    }
    batch.Flush();
    batch.GetRenderer().DrawTarget(*target_);
}
}  // namespace engine

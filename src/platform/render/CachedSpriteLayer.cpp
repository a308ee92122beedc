/*
 * Keeps sprites painted in an offscreen target, so that an unchanged picture costs one copy
 * instead of many sprite draws. Refresh compares each live sprite with the look remembered from
 * its last painting, then either redraws the whole layer or patches the places that changed. Both
 * ways record looks and pixel bounds first and paint afterwards, because painting picks sprites by
 * those bounds. Draw uses the order and view left by the last Refresh, so Refresh has to come
 * first in a frame.
 */
#include "platform/render/CachedSpriteLayer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/render/Camera.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {

// Compared exactly: remembered bounds are pixels of the old view, so the slightest change makes
// them useless for patching.
bool SameView(const Affine2D& p, const Affine2D& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

// The serial settles ties, so the unstable std::sort in Redraw and the single inserts in Refresh
// agree on one order.
bool DrawsBefore(const SpriteRenderer* p, const SpriteRenderer* q) {
    if (p->sortingOrder != q->sortingOrder) return p->sortingOrder < q->sortingOrder;
    return p->LiveSerial() < q->LiveSerial();
}

bool Overlaps(const FloatRect& box, const IntRect& area) {
    return box.max.x > area.x && box.min.x < area.x + area.w && box.max.y > area.y &&
           box.min.y < area.y + area.h;
}

// Whole pixels around `box`, one more on each side for filtering, cut to the target.
IntRect PixelArea(const FloatRect& box, int width, int height) {
    const int x0 = std::max(0, static_cast<int>(std::floor(box.min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.min.y)) - 1);
    const int x1 = std::min(width, static_cast<int>(std::ceil(box.max.x)) + 1);
    const int y1 = std::min(height, static_cast<int>(std::ceil(box.max.y)) + 1);
    // A box from x 10.2 to 20.5 gives x 9 and width 13; one wholly outside the target gives a zero
    // width or height, which callers skip.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

bool CachedSpriteLayer::TargetFits(const Renderer& renderer) const {
    return target_ && target_->Width() == renderer.Width() && target_->Height() == renderer.Height() &&
           targetGeneration_ == renderer.TargetGeneration();
}

bool CachedSpriteLayer::Refresh(SpriteBatch& batch, const Camera& camera) {
    const Affine2D view = camera.WorldToRendererPixels();
    bool overflowed = false;
    const std::vector<SpriteRenderer::Vacated> vacated = SpriteRenderer::TakeVacated(overflowed);
    std::vector<SpriteRenderer*> changed;
    bool resorted = false;
    for (SpriteRenderer* sprite : SpriteRenderer::LiveCached()) {
        if (sprite->inLayer_ && sprite->CurrentLook() == sprite->drawn_) continue;
        changed.push_back(sprite);
        resorted = resorted || (sprite->inLayer_ && sprite->sortingOrder != sprite->drawn_.sortingOrder);
    }
    // After a failed creation the missing target no longer counts as stale, otherwise every frame
    // would end in a full redraw.
    const bool stale = !SameView(view, view_) || (!targetFailed_ && !TargetFits(batch.GetRenderer()));
    // Patching relies on a complete vacated list and on order_ still being sorted; a changed
    // sortingOrder breaks the second. A count equal to the limit still patches.
    if (overflowed || stale || resorted || changed.size() + vacated.size() > kMaxPatchedSprites) {
        Redraw(batch, view);
        return true;
    }
    if (changed.empty() && vacated.empty()) return false;
    std::vector<FloatRect> dirty;
    std::set<const SpriteRenderer*> gone;
    for (const auto& left : vacated) {
        gone.insert(left.sprite);
        dirty.push_back(left.bounds);
    }
    // Goes by address alone and comes before the inserts, whose comparisons read the sprites that
    // order_ points to.
    std::erase_if(order_, [&](const SpriteRenderer* sprite) { return gone.count(sprite) != 0; });
    for (SpriteRenderer* sprite : changed) {
        if (sprite->inLayer_) {
            // The old place must be noted now, since Patch overwrites the bounds with the new one;
            // both get repainted.
            dirty.push_back(sprite->layerBounds_);
        } else {
            order_.insert(std::upper_bound(order_.begin(), order_.end(), sprite, DrawsBefore), sprite);
        }
    }
    Patch(batch, view, changed, std::move(dirty));
    return true;
}

void CachedSpriteLayer::Remember(SpriteRenderer& sprite, const Affine2D& view) {
    sprite.drawn_ = sprite.CurrentLook();
    sprite.layerBounds_ = sprite.PixelBounds(view);
    sprite.inLayer_ = true;
    Ink(sprite.layerBounds_);
}

// Copying only the inked box saves blending the rest of a screen of transparent pixels each frame.
void CachedSpriteLayer::Ink(const FloatRect& box) {
    if (!target_) return;
    const IntRect area = PixelArea(box, target_->Width(), target_->Height());
    if (area.w <= 0 || area.h <= 0) return;
    // A union with the empty box would stretch the area to the target's corner at 0, 0.
    if (inked_.w <= 0 || inked_.h <= 0) {
        inked_ = area;
        return;
    }
    const int x0 = std::min(inked_.x, area.x), y0 = std::min(inked_.y, area.y);
    const int x1 = std::max(inked_.x + inked_.w, area.x + area.w);
    const int y1 = std::max(inked_.y + inked_.h, area.y + area.h);
    // Joining {5, 5, 10, 10} with {12, 0, 8, 8} gives {5, 0, 15, 15}.
    inked_ = {x0, y0, x1 - x0, y1 - y0};
}

void CachedSpriteLayer::Redraw(SpriteBatch& batch, const Affine2D& view) {
    Renderer& renderer = batch.GetRenderer();
    if (!targetFailed_ && !TargetFits(renderer)) {
        target_ = renderer.CreateTarget(renderer.Width(), renderer.Height());
        targetFailed_ = target_ == nullptr;
        targetGeneration_ = renderer.TargetGeneration();
    }
    // Ink only ever grows the box, so a full redraw is where it can shrink again.
    inked_ = {};
    const auto& live = SpriteRenderer::LiveCached();
    order_.assign(live.begin(), live.end());
    std::sort(order_.begin(), order_.end(), DrawsBefore);
    for (SpriteRenderer* sprite : order_) Remember(*sprite, view);
    view_ = view;
    sortingOrder_ = order_.empty() ? 0 : order_.front()->sortingOrder;
    ++redraws_;
    if (target_) Paint(batch, view, {IntRect{0, 0, target_->Width(), target_->Height()}});
}

void CachedSpriteLayer::Patch(SpriteBatch& batch, const Affine2D& view,
                              const std::vector<SpriteRenderer*>& changed, std::vector<FloatRect> dirty) {
    for (SpriteRenderer* sprite : changed) {
        // Done even without a target, so that Refresh stops seeing the sprite as changed.
        Remember(*sprite, view);
        dirty.push_back(sprite->layerBounds_);
    }
    sortingOrder_ = order_.empty() ? 0 : order_.front()->sortingOrder;
    ++patches_;
    if (!target_) return;
    std::vector<IntRect> areas;
    for (const FloatRect& box : dirty) {
        const IntRect area = PixelArea(box, target_->Width(), target_->Height());
        if (area.w > 0 && area.h > 0) areas.push_back(area);
    }
    Paint(batch, view, areas);
}

// Clears each area of the target and draws again, cut to it, every sprite reaching into it.
void CachedSpriteLayer::Paint(SpriteBatch& batch, const Affine2D& view, const std::vector<IntRect>& areas) {
    Renderer& renderer = batch.GetRenderer();
    // Sprites already queued belong to the previous target and must reach it before the switch.
    batch.Flush();
    batch.SetClip(std::nullopt);
    renderer.SetTarget(target_.get());
    for (const IntRect& area : areas) {
        batch.SetClip(area);
        // Sends the previous area's sprites before this clear, which matters where two areas
        // overlap.
        batch.Flush();
        renderer.ClearRect(area, ground_.value_or(Color{0, 0, 0, 0}));
        for (const SpriteRenderer* sprite : order_) {
            if (Overlaps(sprite->layerBounds_, area)) sprite->Draw(batch, view);
        }
    }
    batch.Flush();
    batch.SetClip(std::nullopt);
    renderer.SetTarget(nullptr);
}

void CachedSpriteLayer::SetGround(SpriteBatch& batch, std::optional<Color> ground) {
    if (ground == ground_) return;
    ground_ = ground;
    // The ground fills every cleared area, so a new one means repainting all of them, in the last
    // view used.
    if (!order_.empty()) Redraw(batch, view_);
}

void CachedSpriteLayer::Draw(SpriteBatch& batch) {
    if (Empty()) return;
    // With no target the sprites are drawn directly each frame, in the same order and view.
    if (!target_) {
        for (const SpriteRenderer* sprite : order_) sprite->Draw(batch, view_);
        return;
    }
    if (inked_.w <= 0 || inked_.h <= 0) return;
    // Whatever was queued earlier has to land beneath the layer.
    batch.Flush();
    batch.GetRenderer().DrawTarget(*target_, inked_, ground_.has_value());
}

}  // namespace engine

#pragma once
// SpriteMesh: the quads that draw a sprite over a rectangle, shared by world sprites and UI
// images. The rectangle is in the drawer's local units (y up); `toPixels` maps those units to
// renderer pixels (y down), so rotation and scale come for free.

#include "platform/core/Transform.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBatch.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  // the whole sprite stretched over the rectangle
    Sliced,  // 9-slice: the border keeps its size, the middle stretches
};

// One quad; a null sprite fills the rectangle with the colour. `fill` (0..1) keeps only the left
// part of the rectangle and of the picture, for horizontal bars.
void DrawSpriteQuad(SpriteBatch& batch, const Sprite& sprite, const FloatRect& rect, const Affine2D& toPixels,
                    Color color, float fill = 1.0f);

// Nine quads; `unitsPerPixel` is the size in local units of one border pixel. Borders wider than
// the rectangle shrink to fit. A sprite without a border draws as one quad.
void DrawSpriteSliced(SpriteBatch& batch, const Sprite& sprite, const FloatRect& rect,
                      const Affine2D& toPixels, Color color, float unitsPerPixel);

}  // namespace engine

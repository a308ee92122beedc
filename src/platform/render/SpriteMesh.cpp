/*
 * Cuts a sprite into one or nine axis-aligned cells in local units and pairs each with its part of
 * the texture. Each cell passes through EmitCell, which maps its corners to pixels and adds a quad
 * to the batch; nothing reaches the renderer until the batch flushes. Texture coordinates are
 * fractions of the whole texture, with v growing downwards while local y grows upwards, so the top
 * of a cell takes the smaller v.
 */
#include "platform/render/SpriteMesh.h"

#include <algorithm>
#include <optional>

#include "platform/render/Texture.h"

namespace engine {
namespace {

Vec2 Map(const Affine2D& m, float x, float y) {
    Vec3 p = m.Apply({x, y, 0});
    return {p.x, p.y};
}

// Local rectangle [x0, x1] x [y0, y1] (y1 at the top) with texture coordinates of its top-left
// and bottom-right corners.
void EmitCell(SpriteBatch& batch, const Texture* texture, const Affine2D& m, Vec2 lo, Vec2 hi, Vec2 uvTopLeft,
              Vec2 uvBottomRight, Color color) {
    // Empty or inverted cells are dropped; a sliced sprite with no left border, for example, loses
    // its left column here.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    const Vec2 corners[4] = {Map(m, lo.x, hi.y), Map(m, hi.x, hi.y), Map(m, hi.x, lo.y), Map(m, lo.x, lo.y)};
    batch.AddQuad(texture, corners, uvTopLeft, uvBottomRight, color);
}

}  // namespace

void DrawSpriteQuad(SpriteBatch& batch, const Sprite& sprite, const FloatRect& rect, const Affine2D& toPixels,
                    Color color, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    // Rectangle and picture are cut by the same fraction, so nothing is squeezed: at 0.25 a bar
    // 200 wide draws 50 and samples 16 of 64 texture pixels.
    Vec2 hi{rect.min.x + (rect.max.x - rect.min.x) * fill, rect.max.y};
    const Texture* texture = sprite.GetTexture();
    if (!texture) {
        EmitCell(batch, nullptr, toPixels, rect.min, hi, {}, {}, color);
        return;
    }
    const IntRect& r = sprite.Rect();
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    Vec2 uv0{r.x / tw, r.y / th};
    Vec2 uv1{(r.x + r.w * fill) / tw, (r.y + r.h) / th};
    EmitCell(batch, texture, toPixels, rect.min, hi, uv0, uv1, color);
}

void DrawSpriteSliced(SpriteBatch& batch, const Sprite& sprite, const FloatRect& rect,
                      const Affine2D& toPixels, Color color, float unitsPerPixel) {
    const Texture* texture = sprite.GetTexture();
    const SpriteBorder& b = sprite.Border();
    if (!texture || b.Empty()) {
        DrawSpriteQuad(batch, sprite, rect, toPixels, color);
        return;
    }
    const Vec2 size = rect.Size();
    float left = b.left * unitsPerPixel, right = b.right * unitsPerPixel;
    float top = b.top * unitsPerPixel, bottom = b.bottom * unitsPerPixel;
    // Opposite borders shrink by one factor and keep their proportion: 30 and 10 in a width of 20
    // become 15 and 5, leaving no middle. Each axis shrinks on its own, and the texture
    // coordinates below still cover the full border, so its picture is squeezed, not cropped.
    if (left + right > size.x && left + right > 0) {
        const float k = size.x / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > size.y && top + bottom > 0) {
        const float k = size.y / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const IntRect& r = sprite.Rect();
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    const float xs[4] = {rect.min.x, rect.min.x + left, rect.max.x - right, rect.max.x};
    // Runs downwards to match vs, so one row index picks the same band in both; a cell's low y is
    // therefore ys[row + 1].
    const float ys[4] = {rect.max.y, rect.max.y - top, rect.min.y + bottom, rect.min.y};  // top to bottom
    const float us[4] = {r.x / tw, (r.x + b.left) / tw, (r.x + r.w - b.right) / tw, (r.x + r.w) / tw};
    const float vs[4] = {r.y / th, (r.y + b.top) / th, (r.y + r.h - b.bottom) / th, (r.y + r.h) / th};
    const std::optional<Color> flat = sprite.FlatCentre();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && flat) {
                // Without a texture to multiply, the tint must be applied to the centre's colour
                // here. The null texture also splits the batch: the cells before and after the
                // centre go out in separate draw calls.
                const Color plain{color.r * flat->r, color.g * flat->g, color.b * flat->b, color.a * flat->a};
                EmitCell(batch, nullptr, toPixels, {xs[1], ys[2]}, {xs[2], ys[1]}, {}, {}, plain);
                continue;
            }
            EmitCell(batch, texture, toPixels, {xs[col], ys[row + 1]}, {xs[col + 1], ys[row]},
                     {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color);
        }
    }
}

}  // namespace engine

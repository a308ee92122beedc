/*
 * Renders a label to textures when its look changes and draws them as quads each frame. Draw
 * gathers all that affects the pixels into a RasterKey and compares it with the stored one; on a
 * difference Rasterize replaces the fill and outline textures, trying smaller sizes when fitting
 * is on. Alignment inside the rectangle, colour and shadow offset are applied at draw time, so
 * changing a colour or moving the label reuses the textures. Shadow or outline is drawn first so
 * that the fill lies on top.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/EnumField.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/SpriteMesh.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// Draws `texture` pixel for pixel with its top-left corner at `topLeft` (own units); upright
// text is snapped to whole pixels so glyphs stay sharp.
void DrawTextureAt(SpriteBatch& batch, const Texture& texture, Vec2 topLeft, float pixelsPerUnit,
                   const Affine2D& toPixels, Color color) {
    // Texture pixels become units here: 120 pixels at 2 pixels per unit are 60 units.
    const Vec2 size{texture.Width() / pixelsPerUnit, texture.Height() / pixelsPerUnit};
    auto map = [&](float x, float y) { return toPixels.Apply({x, y, 0}).XY(); };
    Vec2 corners[4] = {map(topLeft.x, topLeft.y), map(topLeft.x + size.x, topLeft.y),
                       map(topLeft.x + size.x, topLeft.y - size.y), map(topLeft.x, topLeft.y - size.y)};
    // Zero b and c mean no rotation. All four corners move by the same shift, so the quad keeps
    // its size: a left edge at 10.4 moves everything by -0.4.
    if (toPixels.b == 0 && toPixels.c == 0) {
        const Vec2 shift{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
        for (Vec2& corner : corners) corner += shift;
    }
    batch.AddQuad(&texture, corners, {0, 0}, {1, 1}, color);
}

}  // namespace

void Text::Describe(ComponentDescriptor<Text>& d) {
    d.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("horizontalAlignment", &Text::horizontalAlignment)
        .Field("verticalAlignment", &Text::verticalAlignment)
        .Field("wrap", &Text::wrap)
        .Field("effect", &Text::effect)
        .Field("effectColor", &Text::effectColor)
        .Field("effectDistance", &Text::effectDistance)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize);
}

// The key is stored first because RenderAt reads the text, font, wrap and outline from it. It
// keeps the requested size, not the fitted one, so an unchanged label compares equal next frame. A
// missing font also counts as rendered, so it is not looked up again until the key changes. The
// counter goes up once however many sizes are tried.
void Text::Rasterize(const RasterKey& key) {
    key_ = key;
    rendered_ = true;
    ++renders_;
    RenderAt(key.pixelSize);
    // Each step a tenth smaller: a handful of renders at most, and only when the text changes.
    for (int size = key.pixelSize;
         fill_ && key.fitHeight > 0 && fill_->Height() > key.fitHeight && size > key.minPixelSize;) {
        // From 48 with a minimum of 24 the sizes are 43, 38, 34, 30, 27 and 24. At the minimum the
        // loop ends even if the text is still too tall.
        size = std::max(key.minPixelSize, std::min(size - 1, size * 9 / 10));
        RenderAt(size);
    }
}

void Text::RenderAt(int pixelSize) {
    // Both textures are dropped first, so a font that fails to load or an outline switched off
    // leaves no old picture behind.
    fill_.reset();
    outline_.reset();
    std::shared_ptr<Font> plain = Font::Get(key_.font, pixelSize);
    fontMissing_ = plain == nullptr;
    if (!plain) return;
    fill_ = plain->Render(key_.text, key_.wrapWidth, key_.align);
    if (key_.outline > 0) {
        if (auto outlined = Font::Get(key_.font, pixelSize, key_.outline)) {
            // The outline is wider by its width on both sides; a text kept on one line stays on one.
            const int wrapWidth = key_.wrapWidth > 0 ? key_.wrapWidth + 2 * key_.outline : 0;
            outline_ = outlined->Render(key_.text, wrapWidth, key_.align);
        }
    }
}

void Text::Draw(const UiDrawContext& context) {
    const FloatRect& rect = context.node.rect;
    // The lower bound keeps the divisions by ppu below from dividing by zero.
    const float ppu = std::max(context.pixelsPerUnit, 1e-3f);
    auto pixels = [ppu](float units) { return std::max(1, static_cast<int>(std::lround(units * ppu))); };
    // Sizes are whole pixels, at least 1 where used, while 0 switches fitting, wrapping or the
    // outline off. The wrap width is cut down, not rounded, so lines do not exceed the rectangle:
    // 200.5 units at 1.5 pixels each give 300 pixels.
    RasterKey key{text,
                  font,
                  pixels(fontSize),
                  bestFit ? pixels(minFontSize) : 0,
                  bestFit ? pixels(rect.Size().y) : 0,
                  wrap ? std::max(1, static_cast<int>(rect.Size().x * ppu)) : 0,
                  effect == TextEffect::Outline
                      ? std::max(1, static_cast<int>(std::lround(effectDistance.x * ppu)))
                      : 0,
                  horizontalAlignment};
    if (!rendered_ || !(key == key_)) Rasterize(key);
    if (fontMissing_) {
        DrawSpriteQuad(context.batch, Sprite::Placeholder("missing font"), rect, context.toPixels,
                       {1, 1, 1, 0.5f});
        return;
    }
    if (!fill_) return;
    // The texture's size in units, from which x and top find its top-left corner; y points up, so
    // bottom alignment adds the height to the lower edge.
    const Vec2 size{fill_->Width() / ppu, fill_->Height() / ppu};
    const float x = horizontalAlignment == TextAlign::Left     ? rect.min.x
                    : horizontalAlignment == TextAlign::Center ? rect.Center().x - size.x * 0.5f
                                                               : rect.max.x - size.x;
    const float top = verticalAlignment == VerticalAlign::Top      ? rect.max.y
                      : verticalAlignment == VerticalAlign::Middle ? rect.Center().y + size.y * 0.5f
                                                                   : rect.min.y + size.y;
    // Only the alpha of the drawn colour reaches the effect, so it fades with the text but keeps
    // its own hue.
    const Color shade = {effectColor.r, effectColor.g, effectColor.b, effectColor.a * DrawColor().a};
    if (effect == TextEffect::Shadow) {
        DrawTextureAt(context.batch, *fill_, Vec2{x, top} + effectDistance, ppu, context.toPixels, shade);
    }
    if (outline_) {
        // The outline texture has a margin on each side, so its corner moves out by that margin to
        // line up with the fill: 3 pixels at 1.5 per unit are 2 units.
        const float grow = key_.outline / ppu;
        DrawTextureAt(context.batch, *outline_, {x - grow, top + grow}, ppu, context.toPixels, shade);
    }
    DrawTextureAt(context.batch, *fill_, {x, top}, ppu, context.toPixels, DrawColor());
}

void FieldCodec<TextAlign>::Read(const nlohmann::json& value, LoadContext& ctx, TextAlign& out) {
    ReadEnumByName(value, ctx, out,
                   {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
}

void FieldCodec<VerticalAlign>::Read(const nlohmann::json& value, LoadContext& ctx, VerticalAlign& out) {
    ReadEnumByName(
        value, ctx, out,
        {{"Top", VerticalAlign::Top}, {"Middle", VerticalAlign::Middle}, {"Bottom", VerticalAlign::Bottom}});
}

void FieldCodec<TextEffect>::Read(const nlohmann::json& value, LoadContext& ctx, TextEffect& out) {
    ReadEnumByName(
        value, ctx, out,
        {{"None", TextEffect::None}, {"Outline", TextEffect::Outline}, {"Shadow", TextEffect::Shadow}});
}

}  // namespace engine

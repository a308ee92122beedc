/*
 * Draws a sprite over the element's rectangle in one of three ways chosen by imageType. The
 * rectangle stays in the element's own units, and toPixels carries it to the screen.
 */
#include "platform/ui/Image.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/EnumField.h"
#include "platform/render/SpriteMesh.h"

namespace engine {
void Image::Describe(ComponentDescriptor<Image>& d) {
    d.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("imageType", &Image::imageType)
        .Field("fillAmount", &Image::fillAmount);
}

// DrawColor includes the state tint, so a button targeting this image recolours it without
// touching `color`. Only the Filled case passes fillAmount on; the other types ignore it.
void Image::Draw(const UiDrawContext& context) {
    const FloatRect& rect = context.node.rect;
    switch (imageType) {
        case ImageType::Sliced:
            DrawSpriteSliced(context.batch, sprite, rect, context.toPixels, DrawColor(), 1.0f);
            break;
        case ImageType::Filled:
            DrawSpriteQuad(context.batch, sprite, rect, context.toPixels, DrawColor(), fillAmount);
            break;
        case ImageType::Simple:
            DrawSpriteQuad(context.batch, sprite, rect, context.toPixels, DrawColor());
            break;
    }
}

// Scene files give the type by name, so renaming an entry here breaks the files that use it.
void FieldCodec<ImageType>::Read(const nlohmann::json& value, LoadContext& ctx, ImageType& out) {
    ReadEnumByName(
        value, ctx, out,
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
}

}  // namespace engine

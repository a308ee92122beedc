#pragma once
// Image: a sprite drawn over its element's rectangle, tinted by its colour. Simple stretches the
// sprite, Sliced keeps its 9-slice border at one canvas unit per sprite pixel, Filled shows the
// left `fillAmount` of it (horizontal bars). Without a sprite it is a plain rectangle of its
// colour. Switching the component off hides it.

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    static void Describe(ComponentDescriptor<Image>& d);

    Sprite sprite;
    ImageType imageType = ImageType::Simple;
    float fillAmount = 1.0f;  // 0..1, for Filled

    void Draw(const UiDrawContext& context) override;
};

template <>
struct FieldCodec<ImageType> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, ImageType& out);
};

}  // namespace engine

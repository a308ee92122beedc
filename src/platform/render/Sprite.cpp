/*
 * Builds sprites from a shared texture and a pixel rectangle, and reads them from scene data by
 * name. The constructor samples a bordered sprite's centre once and notes the texture version;
 * FlatCentre compares versions at each call, so the stored colour lapses when the pixels change.
 * Scene reading copies the entry found in the default atlas, so the field keeps its own value and
 * a share of the texture.
 */
#include "platform/render/Sprite.h"

#include "platform/log/Log.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, IntRect rect, std::string name, SpriteBorder border,
               float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit),
      name_(std::move(name)) {
    if (!texture_ || border_.Empty()) return;
    // What is left inside the borders: a 64x64 sprite with 10 pixels on each side gives a 44x44
    // centre starting 10 pixels in.
    const IntRect centre{rect_.x + border_.left, rect_.y + border_.top,
                         rect_.w - border_.left - border_.right, rect_.h - border_.top - border_.bottom};
    flatCentre_ = texture_->UniformColour(centre);
    flatCentreVersion_ = texture_->Version();
}

std::optional<Color> Sprite::FlatCentre() const {
    if (!texture_ || texture_->Version() != flatCentreVersion_) return std::nullopt;
    return flatCentre_;
}

Sprite Sprite::WholeTexture(std::shared_ptr<Texture> texture, std::string name) {
    // The size is read before the pointer is moved away; a null texture gives a 0x0 rectangle.
    IntRect rect{0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0};
    return Sprite(std::move(texture), rect, std::move(name));
}

Sprite Sprite::Placeholder(std::string name) {
    Sprite sprite = WholeTexture(Texture::Placeholder(), std::move(name));
    sprite.pixelsPerUnit_ = 8.0f;  // one world unit, so a placeholder at natural size is visible
    return sprite;
}

void FieldCodec<Sprite>::Read(const nlohmann::json& value, LoadContext& ctx, Sprite& out) {
    if (value.is_null()) {
        out = Sprite();
        return;
    }
    if (!value.is_string()) ctx.Fail("expected a sprite name, got " + Excerpt(value));
    const std::string name = value.get<std::string>();
    if (const Sprite* found = SpriteAtlas::Default().Find(name)) {
        out = *found;
        return;
    }
    Log::Error("render: " + ctx.Where() + ": no sprite \"" + name + "\" in the atlas");
    out = Sprite::Placeholder(name);
}

}  // namespace engine

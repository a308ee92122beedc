#pragma once
// Sprite: a rectangle of a texture drawn as one picture. The rectangle is in texture pixels with
// the origin at the image's top-left corner (as the atlas manifest gives it); pixels per unit set
// the sprite's natural size in world units; an optional 9-slice border (pixels from each edge)
// stays unstretched when the sprite is drawn sliced. Sprites are small values that share their
// texture, so copying one is cheap. In scene files a sprite is named by its atlas entry ("ball_0").

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/render/Rect.h"

namespace engine {

class Texture;

struct SpriteBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr bool Empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // No picture: a SpriteRenderer draws nothing, an Image draws its plain colour.
    Sprite() = default;
    Sprite(std::shared_ptr<Texture> texture, IntRect rect, std::string name, SpriteBorder border = {},
           float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture as one sprite.
    static Sprite WholeTexture(std::shared_ptr<Texture> texture, std::string name);
    // The checkerboard placeholder, named after the sprite that could not be found.
    static Sprite Placeholder(std::string name);

    bool IsNull() const { return texture_ == nullptr; }
    explicit operator bool() const { return texture_ != nullptr; }
    const Texture* GetTexture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& TexturePtr() const { return texture_; }
    const IntRect& Rect() const { return rect_; }
    const SpriteBorder& Border() const { return border_; }
    // The one colour of every pixel of a sliced sprite's stretched centre, when it has one: drawn as
    // a plain quad, which the software renderer fills several times faster than it stretches a
    // texture. Empty when the centre varies, or the texture's pixels changed since the sprite was made.
    std::optional<Color> FlatCentre() const;
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& Name() const { return name_; }
    // Size in world units when drawn at its natural size.
    Vec2 NaturalSize() const {
        return {static_cast<float>(rect_.w) / pixelsPerUnit_, static_cast<float>(rect_.h) / pixelsPerUnit_};
    }

    // Same picture: same texture and rectangle.
    bool operator==(const Sprite& other) const { return texture_ == other.texture_ && rect_ == other.rect_; }

private:
    std::shared_ptr<Texture> texture_;
    IntRect rect_;
    SpriteBorder border_;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
    std::string name_;
    std::optional<Color> flatCentre_;
    uint64_t flatCentreVersion_ = 0;  // the texture's pixels the flat centre was read from
};

// A sprite field: the name of an entry of the default atlas, or null for none. An unknown name is
// logged with the file and object path and the placeholder is used, so a missing picture shows.
template <>
struct FieldCodec<Sprite> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, Sprite& out);
};

}  // namespace engine

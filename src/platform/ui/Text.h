#pragma once
// Text: a UTF-8 label drawn with the game's font inside its element's rectangle: aligned left,
// centre or right and top, middle or bottom, wrapped at spaces to the rectangle's width (or kept
// on one line), with an optional outline or drop shadow. The font is rendered at the screen's
// real pixel size, so text stays crisp at any window size; the rendered texture is kept until the
// text, font, size, width or style changes, so an unchanged label costs one quad a frame.
// Colour and tint are applied when drawing and never re-render the text. With `bestFit`, a text
// too tall for its rectangle is rendered smaller, down to `minFontSize`, so a long message stays
// inside its panel.

#include <memory>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Texture;

enum class VerticalAlign { Top, Middle, Bottom };
enum class TextEffect { None, Outline, Shadow };

class Text : public Graphic {
public:
    static void Describe(ComponentDescriptor<Text>& d);

    Text() { raycastTarget = false; }

    std::string text;
    std::string font;     // a file in assets/fonts/; empty: the game's font
    float fontSize = 48;  // canvas units
    TextAlign horizontalAlignment = TextAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = true;
    TextEffect effect = TextEffect::None;
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{2, -2};  // canvas units: the shadow's offset; x is the outline's width
    bool bestFit = false;
    float minFontSize = 24;  // canvas units: the smallest size `bestFit` goes down to

    void Draw(const UiDrawContext& context) override;
    // Times the text was rendered to a texture; unchanged labels do not render again.
    int RenderCount() const { return renders_; }

private:
    struct RasterKey {
        std::string text;
        std::string font;
        int pixelSize = 0;
        int minPixelSize = 0;  // with fitHeight > 0: the smallest size tried
        int fitHeight = 0;     // pixels the text must fit in; 0 when it is not fitted
        int wrapWidth = 0;
        int outline = 0;
        TextAlign align = TextAlign::Left;
        bool operator==(const RasterKey&) const = default;
    };
    void Rasterize(const RasterKey& key);
    void RenderAt(int pixelSize);

    RasterKey key_;
    bool rendered_ = false;
    bool fontMissing_ = false;
    std::shared_ptr<Texture> fill_;
    std::shared_ptr<Texture> outline_;
    int renders_ = 0;
};

template <>
struct FieldCodec<TextAlign> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, TextAlign& out);
};
template <>
struct FieldCodec<VerticalAlign> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, VerticalAlign& out);
};
template <>
struct FieldCodec<TextEffect> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, TextEffect& out);
};

}  // namespace engine

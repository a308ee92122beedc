#pragma once
// SpriteRenderer: draws a sprite in the world, centred on its object's position and turned and
// scaled with its transform, tinted by `color`, through the main camera. Switching the component
// off (SetEnabled(false)) hides the sprite; so does switching its object off. Higher sorting
// orders draw on top; equal orders draw in the order they were switched on.
//
// `cached` sprites (the brick grid) are drawn once into a screen-sized layer that is copied every
// frame; when one of them is added, removed, moved, resized, re-tinted or given another sprite,
// only its pixels are repainted. Mark sprites cached only if they change rarely. The fields may be
// written at any time on the main thread; what is drawn is what they hold at the render phase.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    static void Describe(ComponentDescriptor<SpriteRenderer>& d);

    Sprite sprite;
    Vec2 size{0, 0};  // world units; zero draws the sprite at its natural size
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // May change at any time; takes effect at the next frame drawn.
    bool cached = false;
    // Drawn smaller than this many screen pixels (either side), the sprite is a solid block of
    // its colour on whole pixels: art that small cannot show its shading, only stripes and seams.
    // 0 never does.
    float solidBelowPixels = 0;
    // What is drawn there instead of one flat block: rows of shade digits, top row first ('9' the
    // colour itself, each digit below a ninth darker, '.' nothing), spread over the sprite's whole
    // pixels, so small sprites of different looks still differ. Empty: the flat block.
    std::vector<std::string> smallPattern;

    // The size the sprite is drawn at, in world units, before the transform's scale.
    Vec2 DrawSize() const;
    // Adds this sprite's quads to `batch`; `worldToPixels` is the camera's view. Render phase only.
    void Draw(SpriteBatch& batch, const Affine2D& worldToPixels) const;
    // The renderer pixels the sprite covers under that view, as an axis-aligned box.
    FloatRect PixelBounds(const Affine2D& worldToPixels) const;

    void OnEnable() override;
    void OnDisable() override;

    // Every live (active and enabled) sprite renderer, uncached and cached ones apart, in no
    // particular order (draw order comes from sorting order and LiveSerial).
    static const std::vector<SpriteRenderer*>& Live();
    static const std::vector<SpriteRenderer*>& LiveCached();
    // Grows whenever an uncached renderer goes live or leaves: while it stands still, Live() holds
    // the same renderers (in whatever order).
    static uint64_t LiveGeneration();
    // Moves renderers whose `cached` flag changed to the matching list; the world pass calls it
    // before each frame.
    static void ApplyCachedFlags();
    // Where cached sprites that left the cached list were last drawn in the layer, for the layer
    // to repaint; `overflowed` when too many left to keep track of (the layer is then redrawn).
    struct Vacated {
        const SpriteRenderer* sprite;  // for identity only: it may be gone
        FloatRect bounds;
    };
    static std::vector<Vacated> TakeVacated(bool& overflowed);
    // When this renderer last went live; breaks ties between equal sorting orders.
    uint64_t LiveSerial() const { return liveSerial_; }

private:
    friend class CachedSpriteLayer;

    void List();
    void DrawSmallPattern(SpriteBatch& batch, const FloatRect& pixels) const;
    void Unlist();

    // What the cached layer last drew for this sprite.
    struct DrawnLook {
        const void* texture = nullptr;
        IntRect rect;
        Vec2 size;
        Color color;
        int sortingOrder = 0;
        SpriteDrawMode drawMode = SpriteDrawMode::Simple;
        uint64_t transformVersion = 0;
        bool operator==(const DrawnLook&) const = default;
    };
    DrawnLook CurrentLook() const;

    bool listedCached_ = false;
    size_t listSlot_ = 0;
    uint64_t liveSerial_ = 0;
    // Kept by the cached layer: what it drew for this sprite and where, while it holds it.
    bool inLayer_ = false;
    DrawnLook drawn_;
    FloatRect layerBounds_;
};

template <>
struct FieldCodec<SpriteDrawMode> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, SpriteDrawMode& out);
};

}  // namespace engine

/*
 * Draws a sprite component into a batch, and keeps process-wide lists of the enabled ones, split
 * into plain and cached. OnEnable puts a sprite in one list and OnDisable takes it out; a changed
 * `cached` flag moves it at the next ApplyCachedFlags. A sprite that leaves a list while it is in
 * the layer records the bounds it occupied, which TakeVacated hands over and clears. Draw picks
 * between the textured picture and, for small sprites, plain rectangles on whole pixels.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/render/EnumField.h"

namespace engine {
namespace {

// Beyond this many sprites leaving between two frames, the layer is redrawn whole anyway; the cap
// also bounds the list when nothing draws (the null renderer).
constexpr size_t kMaxVacated = 256;

// Holds plain pointers and owns none of them. A listed sprite stores which list it is in and its
// index there, so anything that reorders a list must update `listSlot_` as well.
struct LiveLists {
    std::vector<SpriteRenderer*> plain;
    std::vector<SpriteRenderer*> cached;
    std::vector<SpriteRenderer::Vacated> vacated;
    bool vacatedOverflow = false;
    uint64_t nextSerial = 1;
    uint64_t plainGeneration = 0;  // grows as `plain` gains or loses a member
};

LiveLists& Lists() {
    static LiveLists lists;
    return lists;
}

}  // namespace

void SpriteRenderer::Describe(ComponentDescriptor<SpriteRenderer>& d) {
    d.Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("cached", &SpriteRenderer::cached)
        .Field("solidBelowPixels", &SpriteRenderer::solidBelowPixels)
        .Field("smallPattern", &SpriteRenderer::smallPattern);
}

// One non-zero component is enough for `size` to count as set: (2, 0) is used as it stands. With
// (0, 0), a 128x64 picture at 100 pixels per unit gives 1.28 x 0.64.
Vec2 SpriteRenderer::DrawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    return sprite.NaturalSize();
}

void SpriteRenderer::Draw(SpriteBatch& batch, const Affine2D& worldToPixels) const {
    if (sprite.IsNull()) return;
    if (solidBelowPixels > 0) {
        const FloatRect box = PixelBounds(worldToPixels);
        // Measured on the upright box around the sprite, so a rotated one counts by its box;
        // falling short on either axis is enough.
        if (box.max.x - box.min.x < solidBelowPixels || box.max.y - box.min.y < solidBelowPixels) {
            // Rounded to whole pixels, neighbours of one size share their edges: no seam, no blend.
            const FloatRect pixels{{std::round(box.min.x), std::round(box.min.y)},
                                   {std::round(box.max.x), std::round(box.max.y)}};
            if (smallPattern.empty()) {
                DrawSpriteQuad(batch, Sprite{}, pixels, Affine2D{}, color);
            } else {
                DrawSmallPattern(batch, pixels);
            }
            return;
        }
    }
    const Vec2 half = DrawSize() * 0.5f;
    const FloatRect rect{-half, half};
    // Applied right to left: local units to world, then world to pixels. The rectangle is centred
    // on the object's origin.
    const Affine2D toPixels = worldToPixels * GetTransform().World();
    if (drawMode == SpriteDrawMode::Sliced) {
        DrawSpriteSliced(batch, sprite, rect, toPixels, color, 1.0f / sprite.PixelsPerUnit());
    } else {
        DrawSpriteQuad(batch, sprite, rect, toPixels, color);
    }
}

// Cell edges fall on whole pixels too, so the cells of one sprite and its neighbours meet without
// seams; a row's run of one shade is one quad.
void SpriteRenderer::DrawSmallPattern(SpriteBatch& batch, const FloatRect& pixels) const {
    const Vec2 size = pixels.max - pixels.min;
    const auto rows = static_cast<float>(smallPattern.size());
    for (size_t r = 0; r < smallPattern.size(); ++r) {
        const std::string& row = smallPattern[r];
        // A row's bottom uses the same formula as the next row's top, so the two round alike:
        // three rows over 10 pixels from 0 have edges at 0, 3, 7 and 10.
        const float top = std::round(pixels.min.y + size.y * static_cast<float>(r) / rows);
        const float bottom = std::round(pixels.min.y + size.y * static_cast<float>(r + 1) / rows);
        const auto columns = static_cast<float>(row.size());
        // A row rounded to no height is skipped, and so is an empty one, whose zero column count
        // is then not divided by.
        for (size_t c = 0; c < row.size() && bottom > top;) {
            size_t end = c + 1;
            while (end < row.size() && row[end] == row[c]) ++end;
            const float left = std::round(pixels.min.x + size.x * static_cast<float>(c) / columns);
            const float right = std::round(pixels.min.x + size.x * static_cast<float>(end) / columns);
            // '9' is the full colour and '0' black, with alpha unchanged; a character that is not
            // a digit leaves a gap.
            if (row[c] >= '0' && row[c] <= '9' && right > left) {
                const float shade = static_cast<float>(row[c] - '0') / 9.0f;
                DrawSpriteQuad(batch, Sprite{}, FloatRect{{left, top}, {right, bottom}}, Affine2D{},
                               {color.r * shade, color.g * shade, color.b * shade, color.a});
            }
            c = end;
        }
    }
}

// Rotation or the flip of y can make any corner the extreme one, so the box starts as a single
// corner and grows over the other three.
FloatRect SpriteRenderer::PixelBounds(const Affine2D& worldToPixels) const {
    const Vec2 half = DrawSize() * 0.5f;
    const Affine2D toPixels = worldToPixels * GetTransform().World();
    FloatRect box{toPixels.Apply({-half.x, -half.y, 0}).XY(), toPixels.Apply({-half.x, -half.y, 0}).XY()};
    for (Vec2 corner : {Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
        const Vec2 p = toPixels.Apply({corner, 0}).XY();
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

void SpriteRenderer::List() {
    LiveLists& lists = Lists();
    // Remembers the list actually used, because `cached` may change while the sprite is listed and
    // Unlist must still find it.
    listedCached_ = cached;
    auto& list = listedCached_ ? lists.cached : lists.plain;
    if (!listedCached_) ++lists.plainGeneration;
    listSlot_ = list.size();
    list.push_back(this);
}

void SpriteRenderer::Unlist() {
    LiveLists& lists = Lists();
    auto& list = listedCached_ ? lists.cached : lists.plain;
    if (!listedCached_) ++lists.plainGeneration;
    // Swap-remove keeps this O(1) with 10,000 bricks; draw order comes from the serials.
    list[listSlot_] = list.back();
    // The sprite moved into the gap learns its new slot: removing A from A, B, C leaves C, B with
    // C at 0. When this sprite is itself the last, both writes are harmless and the pop removes
    // it.
    list[listSlot_]->listSlot_ = listSlot_;
    list.pop_back();
    if (!inLayer_) return;
    inLayer_ = false;
    if (lists.vacated.size() < kMaxVacated) {
        lists.vacated.push_back({this, layerBounds_});
    } else {
        // These bounds are dropped, so the flag tells the taker that the list is incomplete.
        lists.vacatedOverflow = true;
    }
}

void SpriteRenderer::OnEnable() {
    // The serial is given here and not in List, so a move between lists keeps it, while enabling
    // again gives a new, higher one.
    liveSerial_ = Lists().nextSerial++;
    List();
}

void SpriteRenderer::OnDisable() {
    Unlist();
}

void SpriteRenderer::ApplyCachedFlags() {
    LiveLists& lists = Lists();
    for (auto* list : {&lists.plain, &lists.cached}) {
        // Backwards, because Unlist fills slot i with the last entry, which this walk has already
        // checked. Sprites moved from plain to cached are met again in the second pass and
        // skipped, as their flags now agree.
        for (size_t i = list->size(); i-- > 0;) {
            SpriteRenderer* sprite = (*list)[i];
            if (sprite->cached == sprite->listedCached_) continue;
            sprite->Unlist();
            sprite->List();
        }
    }
}

const std::vector<SpriteRenderer*>& SpriteRenderer::Live() {
    return Lists().plain;
}
uint64_t SpriteRenderer::LiveGeneration() {
    return Lists().plainGeneration;
}
const std::vector<SpriteRenderer*>& SpriteRenderer::LiveCached() {
    return Lists().cached;
}
std::vector<SpriteRenderer::Vacated> SpriteRenderer::TakeVacated(bool& overflowed) {
    LiveLists& lists = Lists();
    overflowed = lists.vacatedOverflow;
    lists.vacatedOverflow = false;
    // The swap leaves the shared list empty, so each departure is handed over once.
    std::vector<Vacated> out;
    out.swap(lists.vacated);
    return out;
}

SpriteRenderer::DrawnLook SpriteRenderer::CurrentLook() const {
    // Takes the resolved size, so a new sprite with another natural size shows up even when `size`
    // stays zero.
    return {sprite.GetTexture(),     sprite.Rect(), DrawSize(), color, sortingOrder, drawMode,
            GetTransform().Version()};
}

void FieldCodec<SpriteDrawMode>::Read(const nlohmann::json& value, LoadContext& ctx, SpriteDrawMode& out) {
    ReadEnumByName(value, ctx, out, {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
}

}  // namespace engine

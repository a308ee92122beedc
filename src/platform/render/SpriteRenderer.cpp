#include "platform/render/SpriteRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/render/EnumField.h"

namespace engine {
namespace {

struct LiveLists {
    std::vector<SpriteRenderer*> plain;
    std::vector<SpriteRenderer*> cached;
    uint64_t cachedVersion = 1;
    uint64_t nextSerial = 1;
};

LiveLists& Lists() {
    static LiveLists lists;
    return lists;
}

const bool kRegistered = RegisterComponent<SpriteRenderer>("SpriteRenderer", [](auto& d) {
    d.Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("cached", &SpriteRenderer::cached);
});

}  // namespace

Vec2 SpriteRenderer::DrawSize() const {
    if (size.x != 0 || size.y != 0) return size;
    return sprite.NaturalSize();
}

void SpriteRenderer::Draw(SpriteBatch& batch, const Affine2D& worldToPixels) const {
    if (sprite.IsNull()) return;
    const Vec2 half = DrawSize() * 0.5f;
    const FloatRect rect{-half, half};
    const Affine2D toPixels = worldToPixels * GetTransform().World();
    if (drawMode == SpriteDrawMode::Sliced) {
        DrawSpriteSliced(batch, sprite, rect, toPixels, color, 1.0f / sprite.PixelsPerUnit());
    } else {
        DrawSpriteQuad(batch, sprite, rect, toPixels, color);
    }
}

void SpriteRenderer::List() {
    LiveLists& lists = Lists();
    listedCached_ = cached;
    auto& list = listedCached_ ? lists.cached : lists.plain;
    listSlot_ = list.size();
    list.push_back(this);
    if (listedCached_) ++lists.cachedVersion;
}

void SpriteRenderer::Unlist() {
    LiveLists& lists = Lists();
    auto& list = listedCached_ ? lists.cached : lists.plain;
    // Swap-remove keeps this O(1) with 10,000 bricks; draw order comes from the serials.
    list[listSlot_] = list.back();
    list[listSlot_]->listSlot_ = listSlot_;
    list.pop_back();
    if (listedCached_) ++lists.cachedVersion;
}

void SpriteRenderer::OnEnable() {
    liveSerial_ = Lists().nextSerial++;
    List();
}

void SpriteRenderer::OnDisable() {
    Unlist();
}

void SpriteRenderer::ApplyCachedFlags() {
    LiveLists& lists = Lists();
    for (auto* list : {&lists.plain, &lists.cached}) {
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
const std::vector<SpriteRenderer*>& SpriteRenderer::LiveCached() {
    return Lists().cached;
}
uint64_t SpriteRenderer::CachedListVersion() {
    return Lists().cachedVersion;
}

SpriteRenderer::DrawnLook SpriteRenderer::CurrentLook() const {
    return {sprite.GetTexture(),     sprite.Rect(), DrawSize(), color, sortingOrder, drawMode,
            GetTransform().Version()};
}

void FieldCodec<SpriteDrawMode>::Read(const nlohmann::json& value, LoadContext& ctx, SpriteDrawMode& out) {
    ReadEnumByName(value, ctx, out, {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
}

}  // namespace engine

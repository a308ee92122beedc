/*
 * Stores each quad as four vertices and sends the gathered run as indexed triangles. A change of
 * texture or clip flushes before the new state is stored, so earlier quads are drawn under the
 * state they were added with. The last run waits until Flush is called.
 */
#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <span>

namespace engine {
namespace {

uint8_t Channel(float c) {
    // Clamps before the cast, then rounds to nearest: 0.5 becomes 128.
    return static_cast<uint8_t>(c <= 0 ? 0 : c >= 1 ? 255 : c * 255.0f + 0.5f);
}

}  // namespace

void SpriteBatch::AddQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax,
                          Color color) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    const uint8_t r = Channel(color.r), g = Channel(color.g), b = Channel(color.b), a = Channel(color.a);
    const Vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i].x, corners[i].y, r, g, b, a, uv[i].x, uv[i].y});
}

void SpriteBatch::SetClip(const std::optional<IntRect>& clip) {
    if (clip == clip_) return;
    Flush();
    clip_ = clip;
    renderer_.SetClip(clip_ ? &*clip_ : nullptr);
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    const size_t quads = vertices_.size() / 4;
    while (indices_.size() < quads * 6) {
        // Six indices stand for one quad, so with 12 present the next quad starts at vertex 8.
        const int base = static_cast<int>(indices_.size() / 6) * 4;
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    renderer_.DrawGeometry(texture_, vertices_, std::span<const int>(indices_.data(), quads * 6));
    vertices_.clear();
}

}  // namespace engine

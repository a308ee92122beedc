#include "platform/render/ScaledCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace engine {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kStep = 2 * std::numbers::pi_v<float> / ScaledCopies::kTurns;

uint32_t Rgba(const RenderVertex& v) {
    return static_cast<uint32_t>(v.r) << 24 | static_cast<uint32_t>(v.g) << 16 |
           static_cast<uint32_t>(v.b) << 8 | v.a;
}

// `coordinate` * `size` as a whole texel, when it is one (sprites sit on whole texels).
std::optional<int> Texel(float coordinate, int size) {
    const float texel = coordinate * static_cast<float>(size);
    const float whole = std::round(texel);
    if (std::fabs(texel - whole) > 1e-3f) return std::nullopt;
    return static_cast<int>(whole);
}

bool Near(float a, float b, float scale) {
    return std::fabs(a - b) <= 1e-3f * std::max(1.0f, scale);
}

// The image's pixels a side: the box around the turned sprite (its own size when upright), odd or
// even as the sprite's own size is, so the sprite's middle falls where it falls upright (on a
// pixel's middle or between two) and its edge pixels sample its edge, not the margin beyond.
int Extent(float along, float across, float cosine, float sine) {
    const float extent = std::fabs(along * cosine) + std::fabs(across * sine);
    const int own = std::max(1, static_cast<int>(std::lround(along)));
    int pixels = std::max(1, static_cast<int>(std::ceil(extent - 1e-3f)));
    if ((pixels - own) % 2 != 0) ++pixels;
    return pixels;
}

// atan(t) for 0 <= t <= 1 within 2e-8 (Abramowitz and Stegun 4.4.49).
float AtanOfUnit(float t) {
    const float t2 = t * t;
    return t * (0.9999993329f +
                t2 * (-0.3332985605f +
                      t2 * (0.1994653599f +
                            t2 * (-0.1390853351f +
                                  t2 * (0.0964200441f + t2 * (-0.0559098861f +
                                                              t2 * (0.0218612288f - 0.0040540580f * t2)))))));
}

// atan2(y, x) within a few ten-millionths of a radian, without the library's care for the last bit.
float RoughAtan2(float y, float x) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    if (ax == 0 && ay == 0) return 0;
    const bool steep = ay > ax;
    float angle = AtanOfUnit(steep ? ax / ay : ay / ax);
    if (steep) angle = std::numbers::pi_v<float> / 2 - angle;
    if (x < 0) angle = std::numbers::pi_v<float> - angle;
    return y < 0 ? -angle : angle;
}

}  // namespace

int ScaledCopies::TurnOf(float x, float y) {
    // Where the rough angle is not within a thousandth of a step of a midpoint, it rounds as
    // atan2's own would; only there is atan2 asked.
    const float steps = RoughAtan2(y, x) / kStep;
    const float past = steps - std::floor(steps);
    const float rounded = std::fabs(past - 0.5f) < 1e-3f ? std::atan2(y, x) / kStep : steps;
    int turn = static_cast<int>(std::lround(rounded)) % kTurns;
    return turn < 0 ? turn + kTurns : turn;
}

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    size_t h = k.rgba;
    for (int part : {k.x, k.y, k.w, k.h, k.width4, k.height4, k.turn})
        h = h * 1000003u ^ static_cast<size_t>(part);
    return h;
}

// The key's hash spread over the slots: its low bits alone barely vary from one tint to the next.
size_t ScaledCopies::FilterSlot(const Key& key) {
    return static_cast<size_t>((static_cast<uint64_t>(KeyHash{}(key)) * 0x9E3779B97F4A7C15u) >> 52);
}

ScaledCopies::~ScaledCopies() {
    Clear();
}

void ScaledCopies::Clear() {
    if (!alive_.expired()) {
        for (auto& [key, image] : images_) {
            if (image.texture) SDL_DestroyTexture(image.texture);
        }
    }
    images_.clear();
    recent_.fill({});
    filter_.reset();
}

ScaledCopies::Image* ScaledCopies::Find(const Key& key, uint64_t frame) {
    Recent& recent = recent_[KeyHash{}(key) % recent_.size()];
    if (!recent.image || !(recent.key == key)) {
        const size_t slot = FilterSlot(key);
        auto found = filter_[slot] ? images_.find(key) : images_.end();
        if (found == images_.end()) {
            // Full: the stale go, once a frame (ten thousand bricks of as many tints would otherwise
            // sweep the list at every one of them).
            if (images_.size() >= kMaxImages && sweptFrame_ != frame) {
                sweptFrame_ = frame;
                DropStale(frame);
            }
            if (images_.size() >= kMaxImages) return nullptr;
            found = images_.emplace(key, Image{}).first;
            filter_[slot] = true;
        }
        // After DropStale: it empties the recent ones.
        recent = {key, &found->second};
    }
    Image& image = *recent.image;
    if (image.frame != frame) {
        image.steady = image.uses > 0 && image.frame + 1 == frame;
        image.frame = frame;
        image.uses = 0;
    }
    ++image.uses;
    return &image;
}

// Only images not counted in this frame or the one before go: this frame's quads point at theirs.
void ScaledCopies::DropStale(uint64_t frame) {
    recent_.fill({});
    std::erase_if(images_, [&](const auto& entry) {
        const Image& image = entry.second;
        if (image.frame + 1 >= frame) return false;
        if (image.texture && !alive_.expired()) SDL_DestroyTexture(image.texture);
        return true;
    });
    filter_.reset();
    for (const auto& [key, image] : images_) filter_[FilterSlot(key)] = true;
}

// Samples the part of the source as SDL's own copies do (the nearest texel to each pixel's centre),
// turned and scaled, the tint multiplied in; what falls outside the sprite stays transparent.
void ScaledCopies::Make(SDL_Renderer* renderer, SDL_Texture* source, const Key& key, Image& image) {
    image.failed = true;
    Uint32 format = 0;
    int texWidth = 0, texHeight = 0;
    if (SDL_QueryTexture(source, &format, nullptr, &texWidth, &texHeight) != 0) return;
    const float width = key.width4 / 4.0f, height = key.height4 / 4.0f;
    const float cosine = std::cos(key.turn * kStep), sine = std::sin(key.turn * kStep);
    image.width = Extent(width, height, cosine, sine);
    image.height = Extent(height, width, cosine, sine);
    image.texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, image.width, image.height);
    if (!image.texture) return;
    const void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    void* locked = nullptr;
    if (SDL_LockTexture(source, nullptr, &locked, &fromPitch) != 0) return;
    from = locked;
    if (SDL_LockTexture(image.texture, nullptr, &to, &toPitch) != 0) {
        SDL_UnlockTexture(source);
        return;
    }
    SDL_PixelFormat* pixels = SDL_AllocFormat(format);
    // The software renderer's own format is unpacked and packed here: SDL's calls for each pixel
    // cost more than the rest of a panel's image together.
    const bool argb = format == SDL_PIXELFORMAT_ARGB8888;
    const Uint8 tint[4] = {static_cast<Uint8>(key.rgba >> 24), static_cast<Uint8>(key.rgba >> 16),
                           static_cast<Uint8>(key.rgba >> 8), static_cast<Uint8>(key.rgba)};
    const float middleX = image.width / 2.0f, middleY = image.height / 2.0f;
    const bool upright = key.turn == 0 && key.width4 == image.width * 4 && key.height4 == image.height * 4;
    const int stepX = (key.w << 16) / image.width, stepY = (key.h << 16) / image.height;
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to) + y * toPitch);
        for (int x = 0; x < image.width; ++x) {
            // The pixel's centre in the sprite's own axes, 0..1 across it.
            const float dx = x + 0.5f - middleX, dy = y + 0.5f - middleY;
            const float along = (dx * cosine + dy * sine) / width + 0.5f;
            const float down = (-dx * sine + dy * cosine) / height + 0.5f;
            if (!pixels || along < 0 || along >= 1 || down < 0 || down >= 1) {
                row[x] = 0;
                continue;
            }
            int tx = std::min(key.w - 1, static_cast<int>(along * key.w));
            int ty = std::min(key.h - 1, static_cast<int>(down * key.h));
            if (upright) {
                // SDL's own steps in 16.16 fixed point, so an upright copy is the same pixels.
                tx = (x * stepX + stepX / 2) >> 16;
                ty = (y * stepY + stepY / 2) >> 16;
            }
            tx += key.x;
            ty += key.y;
            const Uint32 texel =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from) + ty * fromPitch)[tx];
            Uint8 c[4];
            if (argb) {
                c[0] = static_cast<Uint8>(texel >> 16), c[1] = static_cast<Uint8>(texel >> 8);
                c[2] = static_cast<Uint8>(texel), c[3] = static_cast<Uint8>(texel >> 24);
            } else {
                SDL_GetRGBA(texel, pixels, &c[0], &c[1], &c[2], &c[3]);
            }
            for (int i = 0; i < 4; ++i) c[i] = static_cast<Uint8>(c[i] * tint[i] / 255);
            if (c[3] == 0) {
                row[x] = 0;
            } else if (argb) {
                row[x] = Uint32{c[3]} << 24 | Uint32{c[0]} << 16 | Uint32{c[1]} << 8 | c[2];
            } else {
                row[x] = SDL_MapRGBA(pixels, c[0], c[1], c[2], c[3]);
            }
        }
    }
    SDL_FreeFormat(pixels);
    SDL_UnlockTexture(image.texture);
    SDL_UnlockTexture(source);
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    image.failed = pixels == nullptr;
}

int ScaledCopies::Draw(SDL_Renderer* renderer, SDL_Texture* source, std::span<const RenderVertex> vertices,
                       std::span<const RenderVertex> snapped, std::span<const int> indices, uint64_t frame,
                       int& copied) {
    int texWidth = 0, texHeight = 0;
    SDL_QueryTexture(source, nullptr, nullptr, &texWidth, &texHeight);
    const size_t quads = indices.size() / 6;
    quadImages_.assign(quads, nullptr);
    quadKeys_.resize(quads);
    quadCentres_.resize(quads);
    quadUpright_.assign(quads, false);
    // First the count of each sprite, size, angle and tint in the frame.
    float lastU0 = -1, lastU1 = -1, lastV0 = -1, lastV1 = -1;
    std::optional<int> x0, x1, y0, y1;
    for (size_t q = 0; q < quads; ++q) {
        const int* ix = &indices[q * 6];
        const int b = ix[0];
        if (b < 0 || static_cast<size_t>(b) + 3 >= vertices.size() || ix[1] != b + 1 || ix[2] != b + 2 ||
            ix[3] != b || ix[4] != b + 2 || ix[5] != b + 3)
            continue;
        const RenderVertex& tl = vertices[b];
        const RenderVertex& tr = vertices[b + 1];
        const RenderVertex& br = vertices[b + 2];
        const RenderVertex& bl = vertices[b + 3];
        const uint32_t rgba = Rgba(tl);
        if (Rgba(tr) != rgba || Rgba(br) != rgba || Rgba(bl) != rgba) continue;
        // An upright part of the texture on a rectangle, turned but not mirrored.
        const bool textureUpright =
            tl.v == tr.v && bl.v == br.v && tl.u == bl.u && tr.u == br.u && tl.u < tr.u && tl.v < bl.v;
        const float ax = tr.x - tl.x, ay = tr.y - tl.y, bx = bl.x - tl.x, by = bl.y - tl.y;
        const bool upright = ay == 0 && bx == 0;  // most quads: no square roots, no angle
        // An upright quad's copy covers the whole pixels SDL fills for it, those between its
        // snapped corners: sized from its own fractional corners, a slice of a panel would be a
        // pixel wider or narrower than SDL draws it, or a pixel off, and leave a seam by its neighbour.
        const RenderVertex& from = upright ? snapped[b] : tl;
        const RenderVertex& to = upright ? snapped[b + 2] : br;
        const float width = upright ? to.x - from.x : std::hypot(ax, ay);
        const float height = upright ? to.y - from.y : std::hypot(bx, by);
        const float size = width + height;
        if (!textureUpright || width < 1 || height < 1 || !Near(ax * bx + ay * by, 0, size * size) ||
            ax * by - ay * bx <= 0 || !Near(tl.x + ax + bx, br.x, size) || !Near(tl.y + ay + by, br.y, size))
            continue;
        // Quads of one sprite come together: its texels are worked out once.
        if (tl.u != lastU0 || tr.u != lastU1 || tl.v != lastV0 || bl.v != lastV1) {
            lastU0 = tl.u, lastU1 = tr.u, lastV0 = tl.v, lastV1 = bl.v;
            x0 = Texel(tl.u, texWidth), x1 = Texel(tr.u, texWidth);
            y0 = Texel(tl.v, texHeight), y1 = Texel(bl.v, texHeight);
        }
        if (!x0 || !x1 || !y0 || !y1) continue;
        const int turn = upright ? 0 : TurnOf(ax, ay);
        const Key key{*x0,
                      *y0,
                      *x1 - *x0,
                      *y1 - *y0,
                      static_cast<int>(std::lround(width * 4)),
                      static_cast<int>(std::lround(height * 4)),
                      turn,
                      rgba};
        // An upright copy of whole pixels neither scaled nor tinted is as fast as it gets already.
        if (turn == 0 && key.w * 4 == key.width4 && key.h * 4 == key.height4 && rgba == kWhite) continue;
        Image* previous = q > 0 ? quadImages_[q - 1] : nullptr;
        Image* image = nullptr;
        if (previous && quadKeys_[q - 1] == key) {
            image = previous;
            ++previous->uses;
        } else {
            image = Find(key, frame);
        }
        quadImages_[q] = image;
        if (!image) continue;  // most of ten thousand tints: nothing of them is kept
        quadKeys_[q] = key;
        quadCentres_[q] = {(from.x + to.x) / 2, (from.y + to.y) / 2};
        quadUpright_[q] = upright;
    }
    // Then the quads in their order: runs of geometry as they came, the repeated ones as copies.
    size_t runStart = 0;  // first index of the geometry not yet drawn
    int result = 0;
    auto drawRun = [&](size_t end) {
        if (end > runStart && result == 0)
            result = SDL_RenderGeometry(renderer, source, reinterpret_cast<const SDL_Vertex*>(snapped.data()),
                                        static_cast<int>(snapped.size()), indices.data() + runStart,
                                        static_cast<int>(end - runStart));
    };
    for (size_t q = 0; q < quads; ++q) {
        Image* image = quadImages_[q];
        if (!image || !image->Worth(quadUpright_[q])) continue;
        if (!image->texture && !image->failed) Make(renderer, source, quadKeys_[q], *image);
        if (image->failed) continue;
        drawRun(q * 6);
        runStart = q * 6 + 6;
        // Whole pixels, as SDL rounds each corner of the quad it would have drawn.
        const SDL_Rect to{static_cast<int>(std::round(quadCentres_[q].x - image->width / 2.0f)),
                          static_cast<int>(std::round(quadCentres_[q].y - image->height / 2.0f)),
                          image->width, image->height};
        if (result == 0) result = SDL_RenderCopy(renderer, image->texture, nullptr, &to);
        ++copied;
    }
    drawRun(indices.size());
    return result;
}

}  // namespace engine

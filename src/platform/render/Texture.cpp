/*
 * Turns PNG files or raw bytes into textures that hold one RGBA32 surface, so pixel code can count
 * on four bytes per pixel. LoadAsset looks in a process-wide map and goes through LoadFile on a
 * miss; LoadFile falls back to the one shared placeholder. New textures are made by the
 * constructor, which takes over the surface.
 */
#include "platform/render/Texture.h"

#include <SDL.h>

#include <map>
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/log/Log.h"
#include "platform/render/PngFile.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Texture>>& AssetCache() {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

}  // namespace

Texture::Texture(SDL_Surface* pixels, std::string name) : name_(std::move(name)) {
    // Conversion makes a new surface, so the original is freed here. A null input or a failed
    // conversion ends as a 1 x 1 surface, and Width and Height then report 1, not the size asked
    // for.
    if (pixels && pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(pixels);
        pixels = converted;
    }
    if (!pixels) pixels = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    pixels_ = pixels;
    width_ = pixels_->w;
    height_ = pixels_->h;
}

Texture::~Texture() {
    gpu_.reset();  // before the pixels: the renderer's copy may refer to them while it goes
    SDL_FreeSurface(pixels_);
}

// Clearing the pointer keeps the destructor from freeing the surface twice; SDL_FreeSurface
// ignores null.
void Texture::ReleasePixels() const {
    SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
}

std::optional<Color> Texture::UniformColour(const IntRect& area) const {
    const bool inside = area.x >= 0 && area.y >= 0 && area.w > 0 && area.h > 0 && area.x + area.w <= width_ &&
                        area.y + area.h <= height_;
    if (!pixels_ || !inside) return std::nullopt;
    // Rows are stepped by pitch, in bytes, because SDL may pad them; area.x is added after the
    // cast and so counts whole pixels.
    auto row = [&](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels_->pixels) +
                                                 y * pixels_->pitch) +
               area.x;
    };
    const uint32_t first = *row(area.y);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const uint32_t* pixel = row(y);
        for (int x = 0; x < area.w; ++x) {
            if (pixel[x] != first) return std::nullopt;
        }
    }
    const auto* rgba = reinterpret_cast<const uint8_t*>(&first);  // RGBA32 is R, G, B, A in memory
    return Color::FromBytes(rgba[0], rgba[1], rgba[2], rgba[3]);
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const uint8_t* rgba, std::string name) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        // Copied row by row: the source rows are packed at width * 4 bytes, while the surface's
        // pitch may be larger.
        for (int y = 0; y < height; ++y) {
            SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, rgba + y * width * 4,
                       static_cast<size_t>(width) * 4);
        }
    }
    return std::make_shared<Texture>(surface, std::move(name));
}

std::shared_ptr<Texture> Texture::Placeholder() {
    static const std::shared_ptr<Texture> placeholder = [] {
        constexpr int kSize = 8;
        std::vector<uint8_t> rgba(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Squares of 2 x 2 pixels: (2, 0) gives 1 + 0, odd, so black; (2, 2) gives 1 + 1,
                // even, so magenta.
                bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
                uint8_t* p = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
                p[0] = magenta ? 255 : 0;
                p[1] = 0;
                p[2] = magenta ? 255 : 0;
                p[3] = 255;
            }
        }
        auto texture = FromRgba(kSize, kSize, rgba.data(), "placeholder");
        texture->placeholder_ = true;
        return texture;
    }();
    return placeholder;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    std::string error;
    SDL_Surface* surface = ReadPng(file, error);
    if (!surface) {
        Log::Error("render: " + error);
        return Placeholder();
    }
    return std::make_shared<Texture>(surface, file.string());
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& relativePath) {
    auto& cache = AssetCache();
    auto it = cache.find(relativePath);
    if (it != cache.end()) return it->second;
    auto texture = LoadFile(AssetPath::Resolve(relativePath));
    // A failed load is stored too: later calls for the path get the placeholder without reading
    // the file or logging again, until ClearAssetCache.
    cache.emplace(relativePath, texture);
    return texture;
}

void Texture::ClearAssetCache() {
    AssetCache().clear();
}

}  // namespace engine

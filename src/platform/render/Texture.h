#pragma once
// Texture: an image the renderer can draw. It keeps its pixels in memory (RGBA, rows top-down) and
// the renderer uploads them lazily, at the first draw after the texture was made or changed, so
// loading never needs a renderer and the null renderer never uploads anything. A window's renderer
// keeps its uploads as long as the window lives, so it lets the texture drop its own copy once
// uploaded (the sprite atlas alone is 10 MB). Sprites share textures through shared_ptr; the cache
// below keeps each asset file loaded once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Vector.h"
#include "platform/render/Rect.h"

struct SDL_Surface;

namespace engine {

// The renderer's copy of a texture; only the renderer that made it knows what is inside.
class GpuTexture {
public:
    virtual ~GpuTexture() = default;
};

class Texture {
public:
    // Takes ownership of `pixels`, converting it to RGBA if needed. `name` appears in errors.
    Texture(SDL_Surface* pixels, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Copies `rgba` (width * height * 4 bytes, rows top-down).
    static std::shared_ptr<Texture> FromRgba(int width, int height, const uint8_t* rgba, std::string name);
    // A magenta and black checkerboard, drawn wherever an image is missing or broken.
    static std::shared_ptr<Texture> Placeholder();
    // Loads a PNG file. On failure logs one error line naming the file and returns the placeholder.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file);
    // An asset by its path under assets/ ("sprites/atlas.png"), loaded once and shared.
    static std::shared_ptr<Texture> LoadAsset(const std::string& relativePath);
    // Forgets the cached assets (after the asset root changed, or between tests).
    static void ClearAssetCache();

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    bool IsPlaceholder() const { return placeholder_; }

    // The pixels, RGBA32, or null once released. Call MarkChanged after writing them so the next
    // draw uploads them again.
    SDL_Surface* Pixels() const { return pixels_; }
    // Frees the pixels; only the renderer's upload is left. Width and height stay.
    void ReleasePixels() const;
    void MarkChanged() { ++version_; }
    // The colour every pixel of `area` has, when they all have the same one; empty otherwise, for
    // an area reaching outside the image, or once the pixels were released.
    std::optional<Color> UniformColour(const IntRect& area) const;
    uint64_t Version() const { return version_; }

    // The renderer's cached upload, kept by the texture and owned by the renderer that made it;
    // it compares the versions before drawing. Only renderers touch these.
    std::unique_ptr<GpuTexture>& Gpu() const { return gpu_; }
    uint64_t GpuVersion() const { return gpuVersion_; }
    void SetGpuVersion(uint64_t version) const { gpuVersion_ = version; }

private:
    mutable SDL_Surface* pixels_ = nullptr;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
    uint64_t version_ = 1;
    mutable uint64_t gpuVersion_ = 0;
    mutable std::unique_ptr<GpuTexture> gpu_;
};

}  // namespace engine

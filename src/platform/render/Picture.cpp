/*
 * Keeps an image as one RGBA byte array with the bottom row first and moves it to and from PNG
 * files, whose rows run top first. Load flips the rows on the way in; Save and ToTexture share
 * TopDownRows to flip them back. Pixel access goes through Offset, which checks bounds and gives
 * the byte index.
 */
#include "platform/render/Picture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/PngFile.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// Rounds rather than truncates, so a channel made as byte / 255 returns to the same byte even if
// the product lands just below it; 0.5 gives 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The buffer is sized from the clamped members, so width_ and height_ must stay declared before
// rgba_.
Picture::Picture(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rgba_(static_cast<size_t>(width_ * height_ * 4)) {}

Picture Picture::Load(const std::filesystem::path& file, int expectedWidth, int expectedHeight) {
    std::string error;
    SDL_Surface* surface = ReadPng(file, error, {expectedWidth, expectedHeight});
    if (!surface) throw PictureError(error);
    Picture picture(surface->w, surface->h);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int row = 0; row < surface->h; ++row) {
        // Steps by pitch, since a surface row may be padded beyond its w * 4 bytes of pixels.
        const uint8_t* source = pixels + row * surface->pitch;
        std::copy_n(source, surface->w * 4, &picture.rgba_[picture.Offset(0, surface->h - 1 - row)]);
    }
    SDL_FreeSurface(surface);
    return picture;
}

void Picture::Save(const std::filesystem::path& file) const {
    std::vector<uint8_t> topDown = TopDownRows();
    // The surface borrows topDown's memory, so the vector must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), width_, height_, 32, width_ * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw PictureError(file.string() + ": cannot write PNG (" + SDL_GetError() + ")");
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::string error;
    bool written = WritePng(surface, temporary, error);
    SDL_FreeSurface(surface);
    // A write cut short (a full disk) can still report success; reading it back catches it.
    if (written) {
        // The read-back also applies ReadPng's limits: a side above kMaxPngSide makes Save throw.
        SDL_Surface* check = ReadPng(temporary, error, {width_, height_});
        written = check != nullptr;
        SDL_FreeSurface(check);
    }
    std::error_code ec;
    if (written) {
        std::filesystem::rename(temporary, file, ec);
        if (!ec) return;
        error = file.string() + ": cannot replace the file (" + ec.message() + ")";
    }
    // Reuses ec, so the rename's message must already be in `error`; a failed removal is ignored.
    std::filesystem::remove(temporary, ec);
    throw PictureError(error);
}

std::vector<uint8_t> Picture::TopDownRows() const {
    std::vector<uint8_t> topDown(rgba_.size());
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        std::copy_n(&rgba_[Offset(0, y)], rowBytes,
                    &topDown[static_cast<size_t>(height_ - 1 - y) * rowBytes]);
    }
    return topDown;
}

size_t Picture::Offset(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("Picture: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside " + std::to_string(width_) + "x" + std::to_string(height_));
    }
    // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    return static_cast<size_t>((y * width_ + x) * 4);
}

Color Picture::GetPixel(int x, int y) const {
    const uint8_t* p = &rgba_[Offset(x, y)];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Picture::SetPixel(int x, int y, Color color) {
    uint8_t* p = &rgba_[Offset(x, y)];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

std::shared_ptr<Texture> Picture::ToTexture(std::string name) const {
    std::vector<uint8_t> topDown = TopDownRows();
    return Texture::FromRgba(width_, height_, topDown.data(), std::move(name));
}

}  // namespace engine

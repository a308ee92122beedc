#pragma once
// Picture: an RGBA image in memory with pixel reading and writing, for level pictures whose pixels
// become bricks. Coordinates have the origin at the bottom-left pixel, x to the right and y up, so
// row 0 is the bottom row of the PNG. ToTexture makes a drawable copy.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Vector.h"

namespace engine {

class Texture;

// A picture file that cannot be used; what() names the file and the reason.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Picture {
public:
    // A transparent picture; sizes below 1 are made 1.
    Picture(int width, int height);

    // Reads a PNG. Throws PictureError when the file is missing, is not a PNG, cannot be decoded,
    // or, when an expected size is given (both > 0), has another size.
    static Picture Load(const std::filesystem::path& file, int expectedWidth = 0, int expectedHeight = 0);

    // Writes the picture as PNG, creating missing folders, so that `file` is either the old file or
    // the whole new one: the PNG goes to a temporary file beside it, is read back, and only then
    // takes the name. Throws PictureError naming the file when it cannot be written (a full disk
    // among others); the old file is then untouched.
    void Save(const std::filesystem::path& file) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Colour channels are bytes / 255. Coordinates outside the picture throw std::out_of_range.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    std::shared_ptr<Texture> ToTexture(std::string name) const;

    // Same size and the same bytes in every pixel.
    bool operator==(const Picture& other) const = default;

private:
    size_t Offset(int x, int y) const;
    std::vector<uint8_t> TopDownRows() const;  // the pixels as a PNG holds them, top row first

    int width_;
    int height_;
    std::vector<uint8_t> rgba_;  // rows bottom-up, 4 bytes a pixel
};

}  // namespace engine

#pragma once
// ImageFile: reads a PNG, JPEG, BMP or GIF picture a player chose, within limits that keep a phone's
// memory safe: the file's size and the picture's size in its header are checked before anything
// is decoded. Errors name the file and say what is wrong in words a player understands.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/image/RgbaImage.h"

namespace engine {

// A picture that cannot be imported; what() names the file and the reason.
class ImageImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ImageLimits {
    std::uintmax_t maxFileBytes = 50u << 20;  // 50 MB
    std::uint64_t maxPixels = 40'000'000;     // 40 megapixels
};

// Throws ImageImportError naming `name` when a file of `bytes` is larger than a picture may be.
void CheckPictureFileSize(const std::string& name, std::uintmax_t bytes, const ImageLimits& limits);

// The picture's pixels. Throws ImageImportError when the file is missing, too large, of another
// kind, declares more pixels than the limit, or cannot be decoded.
RgbaImage ReadImageFile(const std::filesystem::path& file, const ImageLimits& limits = {});

}  // namespace engine

#pragma once
// ImageImport: turns a picture file a player chose into a small pixel picture: read within limits,
// plain backdrop taken out, cropped to its subject, scaled to fill a square, reduced to a few
// clean colours. The one door to the image libraries; what stands behind it is the engine's.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/image/ImageFile.h"
#include "platform/render/Picture.h"

namespace engine {

struct ImportOptions {
    int side = 50;        // the picture's width and height
    int maxColours = 32;  // at most this many colours (see-through is none of them)
    ImageLimits limits;
    // A colour no pixel may end up with, because it means something else where the picture goes.
    std::optional<std::array<uint8_t, 3>> avoid;
};

// The imported picture. Throws ImageImportError naming the file when it cannot be read (see
// ReadImageFile) or nothing stands out from its backdrop.
Picture ImportPicture(const std::filesystem::path& file, const ImportOptions& options = {});
// The same, from pixels already read.
Picture ImportPicture(RgbaImage image, const ImportOptions& options, const std::string& name);

}  // namespace engine

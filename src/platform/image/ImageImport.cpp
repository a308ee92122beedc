#include "platform/image/ImageImport.h"

#include "platform/image/Background.h"
#include "platform/image/Quantize.h"
#include "platform/image/Resample.h"

namespace engine {
namespace {

// Finding the backdrop and the subject needs no more than this many pixels a side; a 40-megapixel
// photo is first brought down to it, which keeps the work and memory small.
constexpr int kWorkingSide = 512;

}  // namespace

Picture ImportPicture(const std::filesystem::path& file, const ImportOptions& options) {
    return ImportPicture(ReadImageFile(file, options.limits), options, file.string());
}

Picture ImportPicture(RgbaImage image, const ImportOptions& options, const std::string& name) {
    image = ShrinkToFit(image, kWorkingSide);
    RemovePlainBackground(image);
    const PixelRect subject = OpaqueBounds(image);
    if (subject.width == 0) {
        throw ImageImportError(name +
                               ": nothing in the picture stands out from its background to make a level of");
    }
    RgbaImage square = FitInSquare(image, subject, options.side);
    ReduceColours(square, options.maxColours, options.avoid);
    Picture picture(options.side, options.side);
    for (int y = 0; y < options.side; ++y) {
        for (int x = 0; x < options.side; ++x) {
            const uint8_t* p = square.At(x, y);
            picture.SetPixel(x, options.side - 1 - y, Color::FromBytes(p[0], p[1], p[2], p[3]));
        }
    }
    return picture;
}

}  // namespace engine

#pragma once
// Quantize: reduces an imported picture to a few colours with libimagequant, without dithering, so
// each region of the picture becomes one clean colour rather than a speckle of two.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/image/RgbaImage.h"

namespace engine {

// Every pixel of `image` is made fully opaque or fully transparent and given one of at most
// `maxColours` colours (2..256), and none is `avoid` (a colour with a meaning of its own).
// Throws std::runtime_error when the quantizer fails.
void ReduceColours(RgbaImage& image, int maxColours, std::optional<std::array<uint8_t, 3>> avoid = {});

}  // namespace engine

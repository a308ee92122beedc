/*
 * Reduces a picture in place to a limited palette through libimagequant, leaving each pixel either
 * fully opaque or fully cleared. Alpha is settled first, then the palette is computed, the pixels
 * are mapped to palette indices, and the colours are written back. Failures of the library surface
 * as std::runtime_error.
 */
#include "platform/image/Quantize.h"

#include <libimagequant.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr uint8_t kOpaque = 128;

struct LiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

}  // namespace

void ReduceColours(RgbaImage& image, int maxColours, std::optional<std::array<uint8_t, 3>> avoid) {
    // Bricks are there or not: alpha is settled first, so the palette spends no colour on halves.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        uint8_t* p = &image.pixels[i];
        p[3] = p[3] >= kOpaque ? 255 : 0;
        // Cleared pixels all become the same zero value, so hidden colours cannot take up palette
        // entries.
        if (p[3] == 0) p[0] = p[1] = p[2] = 0;
    }
    std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), maxColours) != LIQ_OK) {
        throw std::runtime_error("quantize: cannot ask for " + std::to_string(maxColours) + " colours");
    }
    // The library reads `image.pixels` in place, so they must stay unchanged until the remapping
    // below is done.
    std::unique_ptr<liq_image, LiqDeleter> input(
        liq_image_create_rgba(attr.get(), image.pixels.data(), image.width, image.height, 0));
    liq_result* made = nullptr;
    if (!input || liq_image_quantize(input.get(), attr.get(), &made) != LIQ_OK) {
        throw std::runtime_error("quantize: the colours of the picture cannot be reduced");
    }
    std::unique_ptr<liq_result, LiqDeleter> result(made);
    // Without dithering, equal input colours map to equal output, which keeps flat areas free of
    // speckle.
    liq_set_dithering_level(result.get(), 0.0f);
    std::vector<uint8_t> indices(static_cast<size_t>(image.width) * image.height);
    if (liq_write_remapped_image(result.get(), input.get(), indices.data(), indices.size()) != LIQ_OK) {
        throw std::runtime_error("quantize: the picture cannot be redrawn in its reduced colours");
    }
    // Fetched after remapping, which may still refine the palette; `result` owns it.
    const liq_palette* palette = liq_get_palette(result.get());
    for (size_t i = 0; i < indices.size(); ++i) {
        const liq_color& c = palette->entries[indices[i]];
        uint8_t* p = &image.pixels[i * 4];
        if (c.a < kOpaque) {
            p[0] = p[1] = p[2] = p[3] = 0;
            continue;
        }
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
        // Green moves one step off the avoided colour: 200 becomes 201, and 255 becomes 254
        // instead of wrapping to 0. Pixels sharing an entry shift alike, so no extra colour
        // appears.
        if (avoid && p[0] == (*avoid)[0] && p[1] == (*avoid)[1] && p[2] == (*avoid)[2])
            p[1] = p[1] < 255 ? p[1] + 1 : 254;
    }
}

}  // namespace engine

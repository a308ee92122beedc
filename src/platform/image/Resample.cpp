/*
 * Scales pictures by averaging source pixels over the area each output pixel covers, and finds or
 * frames the part that counts as opaque. ShrinkToFit and FitInSquare choose an output size that
 * keeps the shape and leave the pixel work to Resample. Resample keeps soft alpha; FitInSquare
 * then cuts it to fully opaque or fully transparent at kOpaque, the same threshold OpaqueBounds
 * uses.
 */
#include "platform/image/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr uint8_t kOpaque = 128;  // the alpha from which a pixel counts as part of the picture

// The overlap of source cell [i, i + 1) with the span [from, to).
double Overlap(int i, double from, double to) {
    // Cell 2 against the span [1.5, 2.25) gives 2.25 - 2 = 0.25; a cell outside the span would
    // come out negative, hence the floor at 0.
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, static_cast<double>(i)));
}

}  // namespace

// `width` and `height` must be positive and `from` must lie inside `source`, because At does no
// bounds check.
RgbaImage Resample(const RgbaImage& source, PixelRect from, int width, int height) {
    RgbaImage out(width, height);
    const double stepX = static_cast<double>(from.width) / width;
    const double stepY = static_cast<double>(from.height) / height;
    for (int oy = 0; oy < height; ++oy) {
        const double y0 = from.y + oy * stepY;
        const double y1 = y0 + stepY;
        const int firstY = static_cast<int>(std::floor(y0));
        // Rounding can push y1 just past the far edge, where ceil would take in a row outside
        // `from`.
        const int lastY = std::min(from.y + from.height, static_cast<int>(std::ceil(y1)));
        for (int ox = 0; ox < width; ++ox) {
            const double x0 = from.x + ox * stepX;
            const double x1 = x0 + stepX;
            const int firstX = static_cast<int>(std::floor(x0));
            const int lastX = std::min(from.x + from.width, static_cast<int>(std::ceil(x1)));
            std::array<double, 4> sum{};
            double area = 0;
            for (int sy = firstY; sy < lastY; ++sy) {
                const double wy = Overlap(sy, y0, y1);
                for (int sx = firstX; sx < lastX; ++sx) {
                    const double w = wy * Overlap(sx, x0, x1);
                    const uint8_t* p = source.At(sx, sy);
                    // Weighting by alpha keeps the hidden colour of transparent pixels out of the
                    // mean: an opaque red pixel averaged with a fully transparent one stays pure
                    // red, at alpha 128.
                    const double alpha = w * p[3];
                    for (int c = 0; c < 3; ++c) sum[c] += alpha * p[c];
                    sum[3] += alpha;
                    area += w;
                }
            }
            uint8_t* q = out.At(ox, oy);
            // With no opacity under the pixel there is no colour to divide out, so it keeps the
            // zeros it was built with.
            if (sum[3] > 0) {
                for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(std::lround(sum[c] / sum[3]));
            }
            q[3] = area > 0 ? static_cast<uint8_t>(std::lround(sum[3] / area)) : 0;
        }
    }
    return out;
}

RgbaImage ShrinkToFit(const RgbaImage& source, int maxSide) {
    const int longer = std::max(source.width, source.height);
    if (longer <= maxSide) return source;
    const double scale = static_cast<double>(maxSide) / longer;
    // A 4000 x 1 strip with maxSide 1000 would round to height 0; the floor of 1 keeps it a
    // picture.
    return Resample(source, {0, 0, source.width, source.height},
                    std::max(1, static_cast<int>(std::lround(source.width * scale))),
                    std::max(1, static_cast<int>(std::lround(source.height * scale))));
}

PixelRect OpaqueBounds(const RgbaImage& image) {
    // The bounds start inside out, so the first opaque pixel sets all four, and right still at -1
    // means none was found.
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y)[3] < kOpaque) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// `from` must not be empty, or the scale divides by zero; OpaqueBounds can return such a
// rectangle. A 30 x 10 part in a square of 60 becomes 60 x 20, placed at top 20.
RgbaImage FitInSquare(const RgbaImage& source, PixelRect from, int side) {
    const double scale = static_cast<double>(side) / std::max(from.width, from.height);
    const int width = std::clamp(static_cast<int>(std::lround(from.width * scale)), 1, side);
    const int height = std::clamp(static_cast<int>(std::lround(from.height * scale)), 1, side);
    const RgbaImage scaled = Resample(source, from, width, height);
    RgbaImage square(side, side);
    const int left = (side - width) / 2;
    const int top = (side - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = scaled.At(x, y);
            if (p[3] < kOpaque) continue;
            uint8_t* q = square.At(left + x, top + y);
            std::copy_n(p, 3, q);
            q[3] = 255;
        }
    }
    return square;
}

}  // namespace engine

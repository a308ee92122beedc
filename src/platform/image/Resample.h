#pragma once
// Resampling an imported picture: every output pixel is the area-weighted mean of the source
// pixels under it, colours weighted by their opacity, so shrinking a photo keeps its colours and
// edges and enlarging a small drawing keeps its pixels square.

#include "platform/image/RgbaImage.h"

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The part `from` of `source` resampled to width x height.
RgbaImage Resample(const RgbaImage& source, PixelRect from, int width, int height);
// `source` made no longer than `maxSide` on either side, its shape kept; smaller ones as they are.
RgbaImage ShrinkToFit(const RgbaImage& source, int maxSide);
// The smallest rectangle holding every pixel of alpha 128 or more; width 0 when there is none.
PixelRect OpaqueBounds(const RgbaImage& image);
// The part `from` of `source` scaled to fill a side x side square along its longer side, centred on
// a transparent square, every pixel then fully opaque or fully transparent.
RgbaImage FitInSquare(const RgbaImage& source, PixelRect from, int side);

}  // namespace engine

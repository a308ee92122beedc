/*
 * Judges from a picture's outermost pixels whether it has a backdrop and, if so, turns that
 * backdrop transparent in place. RemovePlainBackground gathers the edge indices once, then uses
 * them both to decide and to seed the flood fill. The speck pass has to follow the fill, because
 * until then leftovers and backdrop can be one connected opaque mass. Only alpha is written, so a
 * cleared pixel keeps its old colour bytes. Pixels are addressed throughout by the index y * width
 * + x, at four bytes each.
 */
#include "platform/image/Background.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine {
namespace {

constexpr uint8_t kOpaque = 128;
constexpr int kTolerance = 40;           // how far, in RGB, a backdrop pixel may be from its colour
constexpr double kPlainEdge = 0.6;       // the share of the edge a plain backdrop covers
constexpr double kSeeThroughEdge = 0.5;  // the share of see-through edge that is a backdrop already
constexpr int kSpeckShare = 2000;        // a speck is smaller than this part of the picture

using Rgb = std::array<int, 3>;

// Lists each border pixel once, so corners do not weigh double in the shares taken later: a
// 512x512 picture gives 512 + 512 + 2 * 510 = 2044 indices. The size checks stop a picture one
// pixel high or wide from listing its pixels twice.
std::vector<size_t> EdgePixels(const RgbaImage& image) {
    std::vector<size_t> edge;
    const auto at = [&](int x, int y) { return static_cast<size_t>(y) * image.width + x; };
    for (int x = 0; x < image.width; ++x) {
        edge.push_back(at(x, 0));
        if (image.height > 1) edge.push_back(at(x, image.height - 1));
    }
    for (int y = 1; y + 1 < image.height; ++y) {
        edge.push_back(at(0, y));
        if (image.width > 1) edge.push_back(at(image.width - 1, y));
    }
    return edge;
}

const uint8_t* Pixel(const RgbaImage& image, size_t index) {
    return &image.pixels[index * 4];
}

bool Near(const uint8_t* p, const Rgb& c) {
    // Squared distances avoid a root; the limit is 1600. Being off by 20 in all three channels
    // gives 1200 and is near, while 30 in two channels gives 1800 and is not.
    const int dr = p[0] - c[0], dg = p[1] - c[1], db = p[2] - c[2];
    return dr * dr + dg * dg + db * db <= kTolerance * kTolerance;
}

// The mean colour of the most common edge colour, colours counted in coarse bins.
Rgb CommonEdgeColour(const RgbaImage& image, const std::vector<size_t>& edge) {
    std::map<int, std::pair<int, std::array<long, 3>>> bins;
    for (size_t index : edge) {
        const uint8_t* p = Pixel(image, index);
        // The top four bits of each channel make the key, so 200 and 207 fall together (both 12)
        // but 208 starts the next bin. The sums keep the full values, which makes the mean finer
        // than the bin.
        auto& [count, sum] = bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
        ++count;
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
    }
    // Needs at least one edge pixel, or there would be no bin to pick; the caller returns early on
    // an empty edge.
    const auto& [count, sum] = std::max_element(bins.begin(), bins.end(), [](auto& a, auto& b) {
                                   return a.second.first < b.second.first;
                               })->second;
    return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
            static_cast<int>(sum[2] / count)};
}

// Clears the pixels that `take` accepts, spreading from the edge pixels it accepts.
template <typename Take>
void ClearFromEdge(RgbaImage& image, const std::vector<size_t>& edge, Take take) {
    std::vector<char> seen(static_cast<size_t>(image.width) * image.height);
    std::vector<size_t> open;
    const auto visit = [&](size_t index) {
        // A pixel is tested before its alpha is cleared and marked when it is queued, so it enters
        // `open` at most once. Rejected pixels stay unmarked and stop the spread, which is why a
        // backdrop-coloured patch enclosed by the subject survives.
        if (seen[index] || !take(Pixel(image, index))) return;
        seen[index] = 1;
        open.push_back(index);
    };
    for (size_t index : edge) visit(index);
    while (!open.empty()) {
        const size_t index = open.back();
        open.pop_back();
        image.pixels[index * 4 + 3] = 0;
        const int x = static_cast<int>(index % image.width);
        const int y = static_cast<int>(index / image.width);
        if (x > 0) visit(index - 1);
        if (x + 1 < image.width) visit(index + 1);
        if (y > 0) visit(index - image.width);
        if (y + 1 < image.height) visit(index + image.width);
    }
}

// Clears the groups of touching opaque pixels too small to be the subject or a part of it.
void ClearSpecks(RgbaImage& image) {
    const size_t count = static_cast<size_t>(image.width) * image.height;
    const size_t smallest = std::max<size_t>(2, count / kSpeckShare);
    std::vector<char> seen(count);
    std::vector<size_t> group;
    for (size_t start = 0; start < count; ++start) {
        if (seen[start] || image.pixels[start * 4 + 3] < kOpaque) continue;
        group.assign(1, start);
        seen[start] = 1;
        // `group` is both the queue and the record of members: it grows while being walked, hence
        // the loop by position rather than by iterator.
        for (size_t i = 0; i < group.size(); ++i) {
            const size_t index = group[i];
            const int x = static_cast<int>(index % image.width);
            const int y = static_cast<int>(index / image.width);
            for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                const size_t next = static_cast<size_t>(ny) * image.width + nx;
                if (seen[next] || image.pixels[next * 4 + 3] < kOpaque) continue;
                seen[next] = 1;
                group.push_back(next);
            }
        }
        // At 512x512 the limit is 262144 / 2000 = 131, so a group of 130 is cleared and one of 131
        // stays. The floor of 2 still removes lone pixels from small pictures.
        if (group.size() >= smallest) continue;
        for (size_t index : group) image.pixels[index * 4 + 3] = 0;
    }
}

}  // namespace

bool RemovePlainBackground(RgbaImage& image) {
    const std::vector<size_t> edge = EdgePixels(image);
    if (edge.empty()) return false;
    const auto seeThrough = [](const uint8_t* p) { return p[3] < kOpaque; };
    const auto clear =
        std::count_if(edge.begin(), edge.end(), [&](size_t i) { return seeThrough(Pixel(image, i)); });
    if (clear >= kSeeThroughEdge * edge.size()) {
        ClearFromEdge(image, edge, seeThrough);
        ClearSpecks(image);
        return true;
    }
    const Rgb backdrop = CommonEdgeColour(image, edge);
    const auto plain = [&](const uint8_t* p) { return p[3] >= kOpaque && Near(p, backdrop); };
    const auto matching =
        std::count_if(edge.begin(), edge.end(), [&](size_t i) { return plain(Pixel(image, i)); });
    if (matching < kPlainEdge * edge.size()) return false;
    // See-through pixels are accepted too, so transparent stretches among the plain ones do not
    // block the fill.
    ClearFromEdge(image, edge, [&](const uint8_t* p) { return seeThrough(p) || plain(p); });
    ClearSpecks(image);
    return true;
}

}  // namespace engine

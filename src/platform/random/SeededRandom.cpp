#include "platform/random/SeededRandom.h"

#include <algorithm>

namespace engine {

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The largest multiple of span within 2^32; draws at or above it would favour low offsets.
    const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % span;
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    if (!(maxInclusive > minInclusive)) return minInclusive;
    // Dividing by 2^32 - 1 puts both ends in reach. Each step is its own statement in double so
    // no compiler fuses them into one multiply-add, which would round differently elsewhere.
    const double unit = static_cast<double>(engine_()) / 4294967295.0;
    const double span = static_cast<double>(maxInclusive) - static_cast<double>(minInclusive);
    const double offset = span * unit;
    const double value = static_cast<double>(minInclusive) + offset;
    return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

}  // namespace engine

#pragma once
// The game's random numbers, reachable from anywhere. Draws go to the installed RandomSource; at
// process start that is a SeededRandom with its default seed, so runs repeat unless the app seeds
// differently (from --seed, or from the clock).

#include <cstdint>
#include <memory>

#include "platform/random/RandomSource.h"

namespace engine {

class Random {
public:
    // See RandomSource for the ranges and degenerate cases.
    static int Range(int minInclusive, int maxExclusive) {
        return Source().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Source().Range(minInclusive, maxInclusive);
    }

    // Replaces whatever source is installed with a fresh SeededRandom(seed).
    static void Seed(uint32_t seed);
    // Makes `source` the active one and hands back the previous source. Null installs a
    // SeededRandom with the default seed. References from Source() taken earlier refer to the
    // returned source.
    static std::unique_ptr<RandomSource> Install(std::unique_ptr<RandomSource> source);
    static RandomSource& Source();
};

}  // namespace engine

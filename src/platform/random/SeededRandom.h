#pragma once
// The game's random source: a Mersenne Twister (std::mt19937) with our own mapping onto ranges,
// because the standard distributions may differ between library vendors. The same seed gives the
// same numbers on every platform and compiler, which is what makes headless runs repeatable.

#include <cstdint>
#include <random>

#include "platform/random/RandomSource.h"

namespace engine {

class SeededRandom : public RandomSource {
public:
    static constexpr uint32_t DefaultSeed = 5489;  // std::mt19937's own default

    explicit SeededRandom(uint32_t seed = DefaultSeed) : engine_(seed) {}

    // Unbiased: draws are rejected and repeated when the span does not divide 2^32, so one call
    // may consume more than one 32-bit draw.
    int Range(int minInclusive, int maxExclusive) override;
    // Consumes exactly one 32-bit draw.
    float Range(float minInclusive, float maxInclusive) override;

private:
    std::mt19937 engine_;
};

}  // namespace engine

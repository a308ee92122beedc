#pragma once
// Test helper: installs a random source for the lifetime of this object (a SeededRandom from a
// seed, or any source given) and puts the previous one back afterwards.

#include <cstdint>
#include <memory>

#include "platform/random/RandomSource.h"

namespace engine {

class ScopedRandom {
public:
    explicit ScopedRandom(uint32_t seed);
    explicit ScopedRandom(std::unique_ptr<RandomSource> source);
    ~ScopedRandom();
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;

    // The installed source; owned by the facade, valid while this object lives.
    RandomSource& Installed() { return *installed_; }

private:
    std::unique_ptr<RandomSource> previous_;
    RandomSource* installed_;
};

}  // namespace engine

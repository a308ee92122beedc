/*
 * Holds the displaced source while its own is active, so nested scopes must end in reverse order.
 */
#include "platform/random/ScopedRandom.h"

#include "platform/random/Random.h"
#include "platform/random/SeededRandom.h"

namespace engine {

ScopedRandom::ScopedRandom(uint32_t seed) : ScopedRandom(std::make_unique<SeededRandom>(seed)) {}

// previous_ is declared first, so Source() already yields the new source.
ScopedRandom::ScopedRandom(std::unique_ptr<RandomSource> source)
    : previous_(Random::Install(std::move(source))), installed_(&Random::Source()) {}

ScopedRandom::~ScopedRandom() {
    Random::Install(std::move(previous_));
}

}  // namespace engine

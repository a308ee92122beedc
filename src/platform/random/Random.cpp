/*
 * Keeps one process-wide source in a function-local static, built on first use, which draws and
 * replacements both go through.
 */
#include "platform/random/Random.h"

#include "platform/random/SeededRandom.h"

namespace engine {
namespace {

std::unique_ptr<RandomSource>& ActiveSource() {
    static std::unique_ptr<RandomSource> source = std::make_unique<SeededRandom>();
    return source;
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Install(std::make_unique<SeededRandom>(seed));
}

std::unique_ptr<RandomSource> Random::Install(std::unique_ptr<RandomSource> source) {
    if (!source) source = std::make_unique<SeededRandom>();
    // The swap leaves the old source in the parameter; Seed ignores the returned pointer, so there
    // it is destroyed.
    ActiveSource().swap(source);
    return source;
}

RandomSource& Random::Source() {
    return *ActiveSource();
}

}  // namespace engine

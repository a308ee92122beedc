/*
 * Exercises the global Random through ScopedRandom, which installs a source for its scope.
 * Expected values come from a separate SeededRandom with the same seed, drawn in step with it.
 */
#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/random/SeededRandom.h"

namespace engine {
namespace {

TEST(Random, DrawsFromTheInstalledSourceAndRestoresThePrevious) {
    ScopedRandom outer(42);
    // Drawn only alongside the outer source, so the second comparison fails if the inner scope
    // used up an outer value.
    SeededRandom expected(42);
    EXPECT_EQ(Random::Range(0, 1000000), expected.Range(0, 1000000));
    {
        auto script = std::make_unique<ScriptedRandom>(std::initializer_list<int>{4},
                                                       std::initializer_list<float>{0.75f});
        // Taken before the move, which empties script but leaves the object where it is.
        ScriptedRandom& scripted = *script;
        ScopedRandom inner(std::move(script));
        EXPECT_EQ(&inner.Installed(), &scripted);
        EXPECT_EQ(Random::Range(0, 5), 4);
        EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.75f);
    }
    // The outer source carries on where it stopped.
    EXPECT_EQ(Random::Range(0, 1000000), expected.Range(0, 1000000));
}

TEST(Random, SeedReplacesTheSourceWithASeededOne) {
    // The empty script has no answers to give, so the draws below work only if Seed() replaced it.
    ScopedRandom scope(std::make_unique<ScriptedRandom>());
    Random::Seed(123);
    SeededRandom expected(123);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(-10, 10), expected.Range(-10, 10));
}

TEST(Random, InstallingNothingFallsBackToTheDefaultSeed) {
    ScopedRandom scope(nullptr);
    SeededRandom expected;
    EXPECT_EQ(Random::Range(0.0f, 100.0f), expected.Range(0.0f, 100.0f));
}

}  // namespace
}  // namespace engine
